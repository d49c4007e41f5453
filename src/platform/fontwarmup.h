#pragma once
// Reading the font configuration (fontconfig's set-up files and font
// caches) is the largest single step before the first window can be laid
// out. A FontWarmUp reads it on another thread from the moment it is made,
// while the program loads its display connection; the toolkit finds it
// ready when it first needs a font. finish() waits for the read; the
// destructor too, so no read outlives the object.

#include <thread>

namespace vx {

class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void finish();

private:
    std::thread m_reader;
};

// The toolkit's list of the installed fonts, made on another thread from
// the moment this is made (once the application object exists) while
// start-up reads its own files; the first window to need a font waits for
// the list only if it is not made yet. The destructor waits for it: the
// object must go before the application object does.
class FontListing {
public:
    FontListing();
    ~FontListing();
    FontListing(const FontListing&) = delete;
    FontListing& operator=(const FontListing&) = delete;

private:
    std::thread m_lister;
};

} // namespace vx
