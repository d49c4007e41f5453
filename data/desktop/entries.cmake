# Run by cmake --install: writes the desktop entries with the installed
# programs' paths, which only the install knows (cmake --install --prefix
# overrides the configured prefix). Set before: VARIDEX_DESKTOP_SOURCE (the
# templates) and VARIDEX_DESKTOP_STAGE (where the entries are written).

# A path as one argument of an Exec key: in double quotes, with the
# characters that are special inside them escaped, then every backslash
# doubled, as a desktop file's string values need.
set(bindir "${CMAKE_INSTALL_PREFIX}/bin")
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${bindir}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
# TryExec is a plain string: only its backslashes doubled.
string(REPLACE "\\" "\\\\" plain "${bindir}")

foreach(entry varidex mockmill)
  set(VARIDEX_EXEC "\"${quoted}/${entry}\"")
  set(VARIDEX_TRYEXEC "${plain}/${entry}")
  configure_file("${VARIDEX_DESKTOP_SOURCE}/${entry}.desktop.in"
    "${VARIDEX_DESKTOP_STAGE}/${entry}.desktop" @ONLY)
endforeach()
