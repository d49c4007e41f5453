// The new-problem wizard's driver over scripted pages: which page shows
// next, with which key, after each result; when the scratch study is
// cleared; and what the document and the tree are left with at the end.

#include "checkfixture.h"

#include "setup/wizarddriver.h"
#include "support/recordingui.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace vx::test {
namespace {

// One visit the script expects: the page and the key it is handed, what it
// answers, and anything it does to the document while shown.
struct Visit {
    int page;
    const char* key;
    // The raw result handed back to the driver. The scripts also use values outside the three
    // named results, such as 7, to show how the driver takes them.
    int iRtn;
    const char* sKey = "";
    // Runs inside ShowPage after the page and key are checked and before the answer goes back, so
    // it sees the state the driver prepared, and it may throw in place of answering.
    std::function<void()> act = {};
};

// Takes the place of the real windows. NewWizard calls back into it, and it answers from the
// script while counting the calls. One shell serves one run, because its position in the script
// only moves forward.
class ScriptedShell : public WizardShell {
public:
    explicit ScriptedShell(std::vector<Visit> script) : m_script(std::move(script)) {}

    bool SaveLogic() override {
        ++saveQuestions;
        return saveAnswer;
    }
    void CreateNew() override {
        ++created;
        app().ThisProblem()->Clear();
    }
    WizardVisit ShowPage(int page, const QString& key) override {
        shown.push_back({page, key});
        // ADD_FAILURE records the failure but does not stop the test, so the early return is what
        // keeps the index from running past the end of the script.
        if (next >= m_script.size()) {
            ADD_FAILURE() << "page " << page << " shown after the script ended";
            return {};
        }
        // The position moves on before the checks, so the visit numbers in failure messages count
        // from 1.
        const Visit& v = m_script[next++];
        EXPECT_EQ(page, v.page) << "visit " << next;
        EXPECT_EQ(key, QString::fromLatin1(v.key)) << "visit " << next << ", page " << page;
        if (v.act) v.act();
        return {v.iRtn, QString::fromLatin1(v.sKey)};
    }
    void ProblemToTree() override {
        ++trees;
        // The flag is copied at the moment of the call. Its value after the wizard has ended could
        // not tell whether it was set before or after the tree was built.
        treeShowedChanged = app().ThisProblem()->bChanged;
    }

    // Catches a wizard that ends too early. One that runs too long is caught in ShowPage.
    bool scriptDone() const { return next == m_script.size(); }

    bool saveAnswer = true;
    int saveQuestions = 0;
    int created = 0;
    int trees = 0;
    bool treeShowedChanged = false;
    std::vector<std::pair<int, QString>> shown;

private:
    std::vector<Visit> m_script;
    std::size_t next = 0;
};

class WizardDriverTest : public CheckTest {
protected:
    void SetUp() override {
        CheckTest::SetUp();
        rec = &installRecorder();
        // A changed document that the wizard's new one replaces.
        app().ThisProblem()->sName = QStringLiteral("Old");
        app().ThisProblem()->bChanged = true;
    }
    void TearDown() override {
        setUi(nullptr);
        CheckTest::TearDown();
    }
    RecordingUi* rec = nullptr;
};

constexpr int Prev = WizardPrevious;
constexpr int Next = WizardNext;
constexpr int Cancel = WizardCancel;

// The name is the key in upper case: f1 becomes a factor called F1 with the two levels 1 and 2.
void addFactorNamed(const char* key) {
    addFactor(QString::fromLatin1(key), QString::fromLatin1(key).toUpper(), {"1", "2"});
}

TEST_F(WizardDriverTest, EveryTransitionOfThePages) {
    struct Case {
        const char* name;
        std::vector<Visit> script;
        WizardEnd end;
    };
    // A picked key lasts for one step. In the case with f1 picked, page 3 answers Previous with
    // f1, page 2 is handed f1, and after its Next page 3 gets an empty key again. In the
    // response-variable case v2 goes from page 5 to page 4 in the same way and is gone by page 3.
    const std::vector<Case> cases = {
        {"cancel on the first page", {{1, "", Cancel}}, WizardEnd::Cancelled},
        {"straight through",
         {{1, "", Next},
          {2, "", Next},
          {3, "", Next},
          {4, "", Next},
          {5, "", Next},
          {6, "", Next},
          {7, "", Next},
          {8, "", Next}},
         WizardEnd::Finished},
        // The first page has no Previous: whatever it answers leads on.
        {"a first page answering 0", {{1, "", Prev}, {2, "", Cancel}}, WizardEnd::Cancelled},
        {"any other result is Next",
         {{1, "", 7}, {2, "", 2}, {3, "", Cancel}},
         WizardEnd::Cancelled},
        {"back from the factor page",
         {{1, "", Next}, {2, "", Prev}, {1, "", Next}, {2, "", Cancel}},
         WizardEnd::Cancelled},
        // Back from a list with an entry picked edits it; forward again
        // starts the next edit page on a new entry.
        {"back from the factor list with f1 picked",
         {{1, "", Next},
          {2, "", Next},
          {3, "", Prev, "f1"},
          {2, "f1", Next},
          {3, "", Next},
          {4, "", Cancel}},
         WizardEnd::Cancelled},
        {"back from the factor list with nothing picked",
         {{1, "", Next}, {2, "", Next}, {3, "", Prev, ""}, {2, "", Cancel}},
         WizardEnd::Cancelled},
        {"back through the response-variable pages",
         {{1, "", Next},
          {2, "", Next},
          {3, "", Next},
          {4, "", Next},
          {5, "", Prev, "v2"},
          {4, "v2", Prev},
          {3, "", Prev, ""},
          {2, "", Cancel}},
         WizardEnd::Cancelled},
        {"back from each study page",
         {{1, "", Next},
          {2, "", Next},
          {3, "", Next},
          {4, "", Next},
          {5, "", Next},
          {6, "", Next},
          {7, "", Next},
          {8, "", Prev},
          {7, "", Prev},
          {6, "", Prev},
          {5, "", Next},
          {6, "", Next},
          {7, "", Next},
          {8, "", Next}},
         WizardEnd::Finished},
        {"cancel on the last page",
         {{1, "", Next},
          {2, "", Next},
          {3, "", Next},
          {4, "", Next},
          {5, "", Next},
          {6, "", Next},
          {7, "", Next},
          {8, "", Cancel}},
         WizardEnd::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedShell shell(c.script);
        EXPECT_EQ(NewWizard(shell), c.end);
        EXPECT_TRUE(shell.scriptDone());
        EXPECT_EQ(shell.saveQuestions, 1);
        EXPECT_EQ(shell.created, 1);
        // The tree is built once at the end, whatever the end.
        EXPECT_EQ(shell.trees, 1);
        // No page stores anything in these scripts, so a cancelled run must leave the document
        // unchanged, while finishing marks it changed all the same.
        EXPECT_EQ(app().ThisProblem()->bChanged, c.end == WizardEnd::Finished);
        EXPECT_TRUE(rec->shown.empty());
        // Keeps the flag left by a finished case from reaching the next one.
        app().ThisProblem()->bChanged = false;
    }
}

TEST_F(WizardDriverTest, TheStudyIsClearedOnlyWhenComingFromTheResponseVariableList) {
    // Fills both pieces of state that belong to the study in progress, the scratch study and the
    // current key, so that clearing just one of them would show.
    auto markStudy = [] {
        app().TempStudy()->sName = QStringLiteral("trial");
        app().CurKey = QStringLiteral("s1");
    };
    // Returns the check instead of running it, so that it can be the act of a visit. The inner
    // function copies the flag because it outlives this call.
    auto expectStudy = [](bool kept) {
        return [kept] {
            EXPECT_EQ(app().TempStudy()->sName, kept ? QStringLiteral("trial") : QString());
            EXPECT_EQ(app().CurKey, kept ? QStringLiteral("s1") : QString());
        };
    };
    app().TempStudy()->sName = QStringLiteral("left over");
    // Page 6 is reached from page 5 twice and must find the study empty both times: first in place
    // of the left over name, then in place of the marked one. The way back through 7, 6 and 5 must
    // keep the marks, so the clearing belongs to the step from 5 to 6 and not to page 6 itself.
    ScriptedShell shell({{1, "", Next},
                         {2, "", Next},
                         {3, "", Next},
                         {4, "", Next},
                         {5, "", Next},
                         {6, "", Next, "",
                          [&] {
                              expectStudy(false)();
                              markStudy();
                          }},
                         {7, "", Next},
                         {8, "", Prev},
                         {7, "", Prev, "", expectStudy(true)},
                         {6, "", Prev, "", expectStudy(true)},
                         {5, "", Next, "", expectStudy(true)},
                         {6, "", Cancel, "", expectStudy(false)}});
    EXPECT_EQ(NewWizard(shell), WizardEnd::Cancelled);
    // Without this, checks in visits that were not reached would be passed over silently.
    EXPECT_TRUE(shell.scriptDone());
}

TEST_F(WizardDriverTest, FinishMarksTheDocumentChangedBeforeTheTreeIsBuilt) {
    ScriptedShell shell(
        {{1, "", Next},
         {2, "", Next, "", [] { addFactorNamed("f1"); }},
         {3, "", Next},
         {4, "", Next, "", [] { addRespVar(QStringLiteral("v1"), QStringLiteral("Y")); }},
         {5, "", Next},
         {6, "", Next},
         {7, "", Next},
         {8, "", Next, "", [] {
              auto s = std::make_shared<Study>();
              s->sKey = QStringLiteral("s1");
              app().ThisProblem()->Studies.add(s, s->sKey);
          }}});
    EXPECT_EQ(NewWizard(shell), WizardEnd::Finished);
    EXPECT_EQ(shell.trees, 1);
    // Reads the copy taken inside ProblemToTree, so marking the document after building the tree
    // would fail here even though the final flag is the same.
    EXPECT_TRUE(shell.treeShowedChanged);
    EXPECT_EQ(app().ThisProblem()->Studies.count(), 1);
}

TEST_F(WizardDriverTest, CancelKeepsWhatThePagesStoredVisibleAndChanged) {
    // Page 2 is shown twice and adds f1, then f2. Going back from page 3 with nothing picked must
    // not take f1 away, hence the count of 2 below.
    ScriptedShell shell(
        {{1, "", Next, "", [] { app().ThisProblem()->sName = QStringLiteral("Mill"); }},
         {2, "", Next, "", [] { addFactorNamed("f1"); }},
         {3, "", Prev, ""},
         {2, "", Next, "", [] { addFactorNamed("f2"); }},
         {3, "", Next},
         {4, "", Cancel}});
    EXPECT_EQ(NewWizard(shell), WizardEnd::Cancelled);
    const Problem& p = *app().ThisProblem();
    EXPECT_EQ(p.sName, QStringLiteral("Mill"));
    EXPECT_EQ(p.Factors.count(), 2);
    // Unlike the cancelled runs of the transition table, this one has stored something, so the
    // document must count as changed.
    EXPECT_TRUE(p.bChanged);
    EXPECT_EQ(shell.trees, 1);
    EXPECT_TRUE(shell.treeShowedChanged);
}

TEST_F(WizardDriverTest, AnErrorEndsTheWizardWithItsReportAndKeepsTheFactors) {
    // The throw comes after the factor is added, from within ShowPage, so the driver gets no
    // result for page 2.
    ScriptedShell shell({{1, "", Next}, {2, "", Next, "", [] {
                                             addFactorNamed("f1");
                                             throw VxError(ErrInvalidCall,
                                                           QStringLiteral("Broken page"));
                                         }}});
    EXPECT_EQ(NewWizard(shell), WizardEnd::Failed);
    ASSERT_EQ(rec->shown.size(), 1u);
    // The report is the text of the error followed by the routine's name in brackets.
    EXPECT_EQ(rec->shown[0].text, QStringLiteral("Broken page [NewWizard]"));
    // Nothing is rolled back: the factor stays, the document counts as changed and the tree is
    // still built to show it.
    EXPECT_EQ(app().ThisProblem()->Factors.count(), 1);
    EXPECT_TRUE(app().ThisProblem()->bChanged);
    EXPECT_EQ(shell.trees, 1);
}

TEST_F(WizardDriverTest, ACancelledSaveQuestionLeavesTheOpenDocument) {
    // The script is empty, so showing even one page would fail in ShowPage.
    ScriptedShell shell({});
    shell.saveAnswer = false;
    EXPECT_EQ(NewWizard(shell), WizardEnd::NotStarted);
    EXPECT_EQ(shell.created, 0);
    EXPECT_EQ(shell.trees, 0);
    // The name and the flag are those from SetUp: CreateNew, which would have cleared the
    // document, was not called.
    EXPECT_EQ(app().ThisProblem()->sName, QStringLiteral("Old"));
    EXPECT_TRUE(app().ThisProblem()->bChanged);
}

TEST(EmptyProblem, IsTheDocumentOfCreateNew) {
    resetAppState();
    Problem p;
    p.Clear();
    EXPECT_TRUE(IsEmptyProblem(p));
    // Each change is made alone on a freshly cleared problem, so each of the five must be enough
    // by itself to make the problem count as not empty.
    for (const std::function<void(Problem&)>& change : std::vector<std::function<void(Problem&)>>{
             [](Problem& q) { q.sName = QStringLiteral("Mill"); },
             [](Problem& q) { q.sDesc = QStringLiteral("why"); },
             [](Problem& q) { q.Factors.add(std::make_shared<Factor>(), QStringLiteral("f1")); },
             [](Problem& q) { q.RespVars.add(std::make_shared<RespVar>(), QStringLiteral("v1")); },
             [](Problem& q) { q.Studies.add(std::make_shared<Study>(), QStringLiteral("s1")); }}) {
        Problem q;
        q.Clear();
        change(q);
        EXPECT_FALSE(IsEmptyProblem(q));
    }
}

} // namespace
} // namespace vx::test
