// The shipped help pages: one for every help context number that a window
// or a question of the program sets, each reached from the contents, and
// every link between them resolving to a page that is there.

#include "frame/appstate.h"
#include "frame/helppages.h"
#include "platform/paths.h"
#include "support/testpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace vx {
namespace {

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The context numbers written in the sources: the windows' helpContext
// property, the dialogs' base class argument and the named constants.
QSet<int> contextsInSources() {
    const QRegularExpression setters[] = {
        QRegularExpression(QStringLiteral(R"re(setProperty\("helpContext",\s*(\d+)\))re")),
        QRegularExpression(QStringLiteral(R"re(ModalDialog\(QStringLiteral\("\w+"\),\s*(\d+),)re")),
        QRegularExpression(QStringLiteral(R"re(Help(?:Context|Topic)\s*=\s*(\d+);)re")),
    };
    QSet<int> found;
    QDirIterator it(vx::test::sourceTreeFile(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = readAll(it.next());
        for (const auto& re : setters)
            for (auto m = re.globalMatch(text); m.hasNext();) found.insert(m.next().captured(1).toInt());
    }
    found.remove(0); // no page of its own: the contents
    return found;
}

// The windows of each help context, with what they show: the captions of
// their controls in the catalogue's window table, and the texts their code
// looks up by key. A window belongs to the contexts set in the file that
// defines it.
struct ContextWindows {
    QStringList windows;
    QSet<QString> captions; // comparable()
    QStringList tips;       // the tool tips of their picture buttons, comparable()
};

QString comparable(QString caption);

QHash<int, ContextWindows> windowsOfContexts() {
    QHash<QString, QString> strings; // key -> English text
    for (const QString& line : readAll(vx::test::sourceTreeFile(QStringLiteral("data/lang/Strings.tsv"))).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() >= 3) strings.insert(fields[0].toLower(), fields[2]);
    }
    QHash<QString, QSet<QString>> forms; // window -> captions of its controls
    for (const QString& line : readAll(vx::test::sourceTreeFile(QStringLiteral("data/lang/Forms.tsv"))).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() >= 3) forms[fields[0].section(u'.', 0, 0).toLower()].insert(comparable(fields[2]));
    }
    const QRegularExpression setters[] = {
        QRegularExpression(QStringLiteral(R"re(setProperty\("helpContext",\s*(\d+)\))re")),
        QRegularExpression(QStringLiteral(R"re(ModalDialog\(QStringLiteral\("\w+"\),\s*(\d+),)re")),
        // A named constant: HelpTopic, AdviceHelp, FractionalHelp...
        QRegularExpression(QStringLiteral(R"re(\b\w*Help(?:Context|Topic)?\s*=\s*(\d+);)re")),
    };
    static const QRegularExpression constructor(QStringLiteral(R"re(\b(frm\w+)::\1\()re"));
    static const QRegularExpression tip(QStringLiteral(R"re(setToolTip\(QStringLiteral\("([^"]*)"\))re"));
    // Any key of the text table the code names (in a call or a table of keys).
    static const QRegularExpression lookup(QStringLiteral(R"re("(\w+)")re"));
    QHash<int, ContextWindows> out;
    QDirIterator it(vx::test::sourceTreeFile(QStringLiteral("src")), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = readAll(it.next());
        QStringList windows;
        for (auto m = constructor.globalMatch(text); m.hasNext();) windows << m.next().captured(1);
        if (windows.isEmpty()) continue;
        QSet<QString> captions;
        for (const QString& w : windows) captions += forms.value(w.toLower());
        for (auto m = lookup.globalMatch(text); m.hasNext();)
            if (const auto key = m.next().captured(1).toLower(); strings.contains(key))
                captions.insert(comparable(strings.value(key)));
        QStringList tips;
        for (auto m = tip.globalMatch(text); m.hasNext();) tips << comparable(m.next().captured(1));
        for (const auto& re : setters)
            for (auto m = re.globalMatch(text); m.hasNext();) {
                ContextWindows& c = out[m.next().captured(1).toInt()];
                c.windows << windows;
                c.captions += captions;
                c.tips << tips;
            }
    }
    return out;
}

QStringList linksOf(const QString& html) {
    static const QRegularExpression href(QStringLiteral(R"re(href="([^"#]*)(#[^"]*)?")re"));
    QStringList out;
    for (auto m = href.globalMatch(html); m.hasNext();) out << m.next().captured(1);
    return out;
}

class HelpPages : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        app().HelpFile = vx::test::builtFolder() + QStringLiteral("/help");
    }
    void TearDown() override { resetAppState(); }
};

TEST_F(HelpPages, EveryContextTheProgramSetsHasItsPageInTheContents) {
    const QSet<int> contexts = contextsInSources();
    // The main window, the preferences, the support page and the trainer at least.
    for (int n : {18, 21, 46, 111, 128}) EXPECT_TRUE(contexts.contains(n)) << n;

    const QString contents = HelpContentsPath();
    ASSERT_FALSE(contents.isEmpty());
    const QStringList fromContents = linksOf(readAll(contents));
    for (int n : contexts) {
        const QString page = HelpPagePath(n);
        EXPECT_FALSE(page.isEmpty()) << n;
        EXPECT_TRUE(readAll(page).contains(QStringLiteral("<h1>"))) << n;
        EXPECT_TRUE(fromContents.contains(QStringLiteral("%1.html").arg(n))) << n;
    }
    EXPECT_EQ(HelpPagePath(0), contents);
    EXPECT_TRUE(HelpPagePath(9999).isEmpty());
    EXPECT_TRUE(HelpPagePath(-1).isEmpty());
}

TEST_F(HelpPages, LinksResolveAndNoPageIsLeftOut) {
    const QDir folder(app().HelpFile);
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GT(pages.size(), 1);
    QSet<QString> reached{QStringLiteral("index.html")};
    for (const QString& page : pages) {
        const QString html = readAll(folder.filePath(page));
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << page.toStdString();
        for (const QString& link : linksOf(html)) {
            SCOPED_TRACE(page.toStdString() + " -> " + link.toStdString());
            EXPECT_FALSE(link.contains(u':')) << "pages link only to each other";
            EXPECT_TRUE(QFileInfo(folder.filePath(link)).isFile());
            reached.insert(link);
        }
        if (page != u"index.html") {
            EXPECT_TRUE(linksOf(html).contains(QStringLiteral("index.html"))) << page.toStdString();
        }
    }
    for (const QString& page : pages) EXPECT_TRUE(reached.contains(page)) << page.toStdString();
}

// A caption as a page quotes it and as a window shows it, compared without
// the accelerator's "&", the leading blank of check boxes and the trailing
// colon or dots.
QString comparable(QString caption) {
    caption.remove(u'&');
    caption = caption.trimmed();
    while (caption.endsWith(u':') || caption.endsWith(u'.') || caption.endsWith(u'\u2026'))
        caption.chop(1);
    return caption.trimmed().toLower();
}

// The names a quote holds: one caption, or several joined by " / " ("OK /
// Cancel"); a caption that holds " / " itself stays whole.
QStringList namesOf(const QString& quote, const QSet<QString>& captions) {
    if (captions.contains(comparable(quote))) return {quote};
    return quote.split(QStringLiteral(" / "));
}

// A page names a control in bold at the head of its entry ("OK / Cancel"
// names two, as do two bold names); every name is the caption of a control
// of the page's own windows (those that open it with F1: what they show, in
// the catalogue), so a page never sends the user looking for a button that
// is not there; a page of no window names captions of the catalogue. On a
// page that lists a window's controls (one bold entry or more) a plain entry
// is held to the same rule, unless it names a part that has no caption by
// its kind ("Design table"); a button, tab or menu named with its kind
// ("Evaluate tab", "View design button") has the caption it is named by, a
// picture button the words of its tool tip ("Print log button"). A
// control quoted under a name of the page's own ("Fit" for "Compute") is
// caught either way. The
// trainer's page names the trainer's own controls, which are not in the
// catalogue.
TEST_F(HelpPages, EveryControlAPageNamesIsACaptionOfTheCatalogue) {
    QSet<QString> captions;
    for (const char* file : {"data/lang/Forms.tsv", "data/lang/Strings.tsv"}) {
        const QStringList lines = readAll(vx::test::sourceTreeFile(QString::fromLatin1(file))).split(u'\n');
        ASSERT_GT(lines.size(), 100) << file;
        for (const QString& line : lines) {
            const QStringList fields = line.split(u'\t');
            if (fields.size() >= 3) captions.insert(comparable(fields[2]));
        }
    }
    static const QRegularExpression entry(QStringLiteral("<dt>(.*?)</dt>"));
    static const QRegularExpression named(QStringLiteral("<b>(.*?)</b>"));
    static const QRegularExpression kind(QStringLiteral(
        R"re(\b(button|buttons|tab|menu|list|table|pane|tree|toolbar|grid|chart)$)re"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression captioned(QStringLiteral("^(button|tab|menu)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QHash<int, ContextWindows> windows = windowsOfContexts();
    ASSERT_TRUE(windows.value(114).windows.contains(QStringLiteral("frmRunChart")));
    const QDir folder(app().HelpFile);
    QStringList unknown;
    for (const QString& page : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        if (page == u"128.html") continue;
        const auto own = windows.find(QFileInfo(page).baseName().toInt());
        const QSet<QString>& shown = own != windows.end() ? own->captions : captions;
        const QString html = readAll(folder.filePath(page));
        QStringList entries;
        for (auto e = entry.globalMatch(html); e.hasNext();) entries << e.next().captured(1);
        const bool listsControls = html.contains(QStringLiteral("<dt><b>"));
        for (const QString& e : entries) {
            QStringList quoted;
            for (auto m = named.globalMatch(e); m.hasNext();) quoted << m.next().captured(1);
            if (quoted.isEmpty() && listsControls) {
                const QRegularExpressionMatch part = kind.match(e.trimmed());
                if (!part.hasMatch())
                    quoted << e;
                // A button, tab or menu named by its caption ("View design
                // button") has that caption.
                else if (captioned.match(part.captured(1)).hasMatch()) {
                    // A picture button goes by what its tool tip says ("Print
                    // log button" for "Add results to print log").
                    const QString name = e.trimmed().left(part.capturedStart()).trimmed();
                    const bool tipped = own != windows.end() &&
                                        std::any_of(own->tips.cbegin(), own->tips.cend(), [&](const QString& t) {
                                            return t.contains(comparable(name));
                                        });
                    if (!tipped) quoted << name;
                }
            }
            for (const QString& q : quoted)
                for (const QString& name : namesOf(q, captions))
                    if (!shown.contains(comparable(name))) unknown << page + QStringLiteral(": ") + name;
        }
    }
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u'\n').toStdString();
}

// A page that quotes one option of a group quotes them all, so that no
// choice the window offers is left out ("Cubic" of the model types).
TEST_F(HelpPages, APageQuotingAnOptionQuotesEveryOptionOfItsGroup) {
    QHash<QString, QStringList> groups; // option buttons' captions, by form and control
    QSet<QString> captions;
    for (const QString& line : readAll(vx::test::sourceTreeFile(QStringLiteral("data/lang/Forms.tsv"))).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 3) continue;
        captions.insert(comparable(fields[2]));
        if (fields[0].contains(QStringLiteral(".opt")) && fields[1].toInt() >= 0)
            groups[fields[0]] << comparable(fields[2]);
    }
    static const QRegularExpression named(QStringLiteral("<b>(.*?)</b>"));
    const QDir folder(app().HelpFile);
    QStringList left;
    for (const QString& page : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        if (page == u"128.html") continue;
        QSet<QString> quoted;
        const QString html = readAll(folder.filePath(page));
        for (auto m = named.globalMatch(html); m.hasNext();)
            for (const QString& name : namesOf(m.next().captured(1), captions)) quoted.insert(comparable(name));
        for (const QString& q : quoted) {
            bool some = false, whole = false;
            for (const QStringList& group : groups)
                if (group.size() > 1 && group.contains(q)) {
                    some = true;
                    whole = whole || std::all_of(group.begin(), group.end(),
                                                 [&](const QString& c) { return quoted.contains(c); });
                }
            if (some && !whole) left << page + QStringLiteral(": ") + q;
        }
    }
    EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
}

// What a page (or a cue card) says the mouse does is what the program does. An analysis's
// options open with the right mouse button (a double-click does nothing of
// its own), and the chart on which a dragged rectangle fits a line is the
// normal probability plot of effects, named as its title reads; the program
// draws no half-normal plot.
TEST_F(HelpPages, ThePagesNameTheMouseButtonsAndChartsAsTheProgramHasThem) {
    QString probabilityPlot;
    for (const QString& line : readAll(vx::test::sourceTreeFile(QStringLiteral("data/lang/Strings.tsv"))).split(u'\n'))
        if (line.startsWith(QStringLiteral("Chtj\t"))) probabilityPlot = line.section(u'\t', 2).trimmed();
    ASSERT_FALSE(probabilityPlot.isEmpty());
    const QString main = readAll(HelpPagePath(21)).toLower();
    EXPECT_TRUE(main.contains(QStringLiteral("right-click an analysis to change its options")));
    EXPECT_TRUE(main.contains(QStringLiteral("drag a rectangle on the ") + probabilityPlot.toLower()));

    const QDir folder(app().HelpFile);
    for (const QString& page : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString html = readAll(folder.filePath(page)).toLower();
        EXPECT_FALSE(html.contains(QStringLiteral("double-click an analysis"))) << page.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("half-normal"))) << page.toStdString();
    }
    // The cue cards say the same.
    EXPECT_FALSE(readAll(vx::test::sourceTreeFile(QStringLiteral("data/CueCards.TXT")))
                     .toLower()
                     .contains(QStringLiteral("half-normal")));
}

// How to report a problem names no address of its own making.
TEST_F(HelpPages, TheSupportPageNamesNoAddress) {
    const QString page = readAll(HelpPagePath(SupportHelpContext));
    EXPECT_FALSE(page.contains(u'@'));
    EXPECT_FALSE(page.contains(QStringLiteral("http")));
    EXPECT_TRUE(page.contains(QStringLiteral("About Varidex")));
}

} // namespace
} // namespace vx
