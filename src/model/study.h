#pragma once
// One experiment on the problem: its factors and response variables, design,
// replications, run order, data, notes, and the settings of its analyses
// (AnalysisSettings, a base of the study).

#include "model/analysissettings.h"
#include "model/contrast.h"
#include "model/dataarray.h"
#include "model/factor.h"
#include "model/item.h"
#include "model/keyedlist.h"
#include "model/note.h"
#include "model/randomgen.h"
#include "model/respvar.h"
#include "model/studyrespvar.h"
#include "model/treatment.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vx {

class ExportFile;
class FileIO;

inline constexpr const char* StudyKey = "s";

enum StudyFlags : int { StudyLocked = 1 };
enum SequenceMode : int { SequenceRandom = 0, SequenceByRun = 1 };

// The runs a free-form study can hold: the rows of its data grid.
inline constexpr int MaxFreeFormRuns = 500;

// Design-kind bits of iDesFlag.
enum DesignFlags : int {
    DesFactorial = 1,    // every combination of levels, or a recipe marked so
    DesReflectable = 2,  // partial reflection may be applied
    DesUnstructured = 4, // runs hold free-form factor values
    DesTwoLevel = 8,
    DesCentrePoints = 16,
    DesBlocked = 32,
    DesLatinSquare = 64,
    DesCentralComposite = 128,
    DesAxialPoints = 256,
};

class Study : public AnalysisSettings {
public:
    QString sKey;
    QString sName;
    QString sDesc;
    int16_t iFlag = 0;
    KeyedList<Item> Factors;
    KeyedList<StudyRespVar> StudyRespVars;
    int16_t iReps = 0;
    QString sPartial;
    QString sNoiseM;       // memory only
    QString sNoiseFactors; // memory only
    int16_t iSequence = 0;
    QString sMultiChart;
    QString sDesignName;   // empty: no design
    int16_t iDesFlag = 0;
    QString sDesignParam;  // memory only
    int16_t iNumRuns = 0;
    KeyedList<Treatment> Treatments;
    KeyedList<Contrast> Contrasts;
    KeyedList<Note> Notes;
    KeyedList<Factor> MyFactors;   // a locked study's own copies
    KeyedList<RespVar> MyRespVars; // a locked study's own copies

    // Transient state, never saved.
    bool bTag = false;
    int32_t lDesnPtr = 0;
    int32_t lDataPtr = 0;
    QString sRSM_f1Key;
    QString sRSM_f2Key;
    bool bDataFull = false;

    // Resets to a new, empty study (replications from the DefaultReps setting).
    // ZapAnalyses and ZapAnalysisByRV come with the analysis settings.
    void Clear();
    // No design: no name, no runs, no design bits, no treatments or contrasts.
    void ZapDesign();

    bool isLocked() const { return iFlag & StudyLocked; }

    // The study record of the document file, at the reader's current position.
    // fRead fills a newly created study; it is false when a checked text or a
    // nested record failed, or a count is outside what a study can hold;
    // `why` then says what was found wrong.
    bool fRead(FileIO& io, QString* why = nullptr);
    bool fWrite(FileIO& io) const;
    // Block n of the text export.
    bool Export(ExportFile& out, int n) const;

    // ---- Data array. Indices count from 1; r is the position in
    // StudyRespVars, i the run, k the replication. Accessors raise "Subscript
    // out of range" outside the dimensioned array.

    // Dimensions StudyRespVars x iNumRuns x iReps afresh: every cell flags 0,
    // seq its run index, value MissingValue.
    void SetDataArray();
    // Re-dimensions to the current iReps keeping the cells of the remaining
    // replications; new cells are all zero for the caller to fill. Raises
    // "Subscript out of range" when the response or run count changed.
    void SetDataArrayPreserve();
    // Dimensioned, with at least one response column.
    bool DoesArrayExist() const;
    bool IsArrayEmpty() const; // no stored value above MissingValue (flags ignored)
    bool IsArrayFull() const;  // no stored value equal to MissingValue (flags ignored)
    // The value; MissingValue for a DataExcluded cell.
    float GetData(int r, int i, int k) const;
    // Stores the value and nothing else; MissingValue clears bDataFull.
    void SetData(int r, int i, int k, float value);
    // A value entered by the user (typed, pasted, collected). On an excluded
    // cell a value is a new measurement, so the exclusion ends; a missing one
    // leaves the cell, its excluded value and its flag alone. Either way
    // bDataFull is cleared when the cell does not read as data.
    void enterMeasurement(int r, int i, int k, float value);
    uint8_t GetFlag(int r, int i, int k) const;
    // Raises "Overflow" for flags outside 0..255.
    void SetFlag(int r, int i, int k, int flags);
    // The run carried out at position p of replication k.
    int GetSeq(int p, int k) const;
    void SetSeq(int p, int k, int run);
    // A fresh random order for every replication (iSequence is the caller's).
    void Randomise(RandomGen& gen = programRandom());
    // Standard order in every replication.
    void UnRandomise();

    // The raw cells, for the document file: no masking of excluded values.
    DataArray& dataArray() { return m_cells; }
    const DataArray& dataArray() const { return m_cells; }
    bool hasDataArray() const { return m_cells.exists(); }
    void discardDataArray() { m_cells.discard(); }

    // ---- Response columns: each response variable's raw column, named by
    // its key, and for a transformed one its transformed column, named by the
    // key followed by "*".
    int CountRVs() const;
    // Selects the column named by the key for the next three methods. The
    // display texts come through the accessors below and so may raise.
    void ConfigureRV(const QString& key);
    float GetDataRV(int i, int k) const;
    QString GetRVname() const;
    QString GetRVname2() const; // abbreviation, or the name when it has none
    // GetData passed through the column's transform.
    float GetDataXformed(int r, int i, int k) const;
    // log10 or Box-Cox with the parameters of StudyRespVars(r); values whose
    // shifted value is not positive become MissingValue.
    void TransformByRV(float& value, int r) const;
    int GetRVnum(const QString& key) const;    // position, one "*" ignored; -1 when absent
    // The key names a response column of the study: one of its response
    // variables, and with the mark "*" one that the study transforms.
    bool hasRVColumn(const QString& key) const;
    // An analysis setting's response key as the analyses read it: the key
    // when it names a response column of the study, else empty. A setting
    // left naming a response variable the study no longer has (chosen
    // again in the study editor, or a transform taken off) reads as unset.
    QString analysisRVkey(const QString& setting) const {
        return hasRVColumn(setting) ? setting : QString();
    }
    int GetFactorNum(const QString& key) const; // position; Factors.count() + 1 when absent
    int CountDiscrete() const;                  // study factors flagged non-numeric
    int CountREFactors() const;                 // regression terms held at a value
    void ZapNotes();
    void AddNote(int run, int rep, const QString& text);

    // ---- Design.
    int GetTreatmentLevel(int factor, int run) const;
    // The factor's setting in the run as text: the stored piece of a
    // free-form run, the natural value of an axial run (significant figures),
    // the level's name, or the mean of levels 1 and 2 for a centre run.
    QString GetTreatmentLevelName(int factor, int run) const;
    // The same as the user reads it (Factor::settingText): for every place
    // a setting is shown; the stored text above is what is read as a number
    // or written out.
    QString GetTreatmentLevelText(int factor, int run) const;
    float GetContrastEntry(int contrast, int run) const;
    // The factors behind the contrast and its aliases: "Temp (Low v High)",
    // "Temp x Time,Speed x Feed".
    QString GetContrastSource(const Contrast& contrast) const;
    // Every letter of the word (after one "-") names a study factor.
    bool bAliasIsOK(const QString& word) const;
    // Finds whether the contrast follows the levels of one factor (factor 0:
    // search them all) and records that factor and its level pattern.
    void SetContrastMeaning(Contrast& contrast, int factor) const;
    QString sSequence() const;
    // Standard order: the first factor changing fastest.
    void SetYatesOrder();
    int GetYatesRun(int position) const;
    QString GetFactorNameFromContrastLetter(const QString& letter) const;
    QString GetFactorAbbrFromContrastLetter(const QString& letter) const;
    int GetFactorNumberFromContrastLetter(const QString& letter) const;

    // ---- Centre points, axial points, locking.
    // Appends n runs with every factor at its centre; contrasts read 0 there.
    void AddCentrePoints(int n, RandomGen& gen = programRandom());
    // Appends two runs per factor, that factor at +alpha then -alpha (coded)
    // and the others at the centre; a factor's main-effect contrasts read
    // +-alpha there. Raises an error and changes nothing when a contrast
    // cannot hold alpha.
    void AddAxialPoints(float alpha, RandomGen& gen = programRandom());
    // Copies the problem's current definitions of the study's factors and
    // response variables into the study and marks it locked. When one of them
    // is missing it raises an error and leaves the study as it was.
    void LockMe();

    // ---- Accessors. A locked study resolves keys in its own copies, an
    // unlocked one in the open problem; neither falls back on the other.
    // Those that "pass on" raise for an absent key or level; the others
    // answer "" or 0.
    QString GetPFactorName(const QString& key) const;
    QString GetPFactorName2(const QString& key) const; // abbreviation, else name
    QString GetPFactorDesc(const QString& key) const;
    int GetPFactorFlag(const QString& key) const;
    int GetPFactorLevelsCount(const QString& key) const;
    QString GetPFactorLevelName(const QString& key, int level) const;
    QString GetPFactorLevelText(const QString& key, int level) const; // as shown
    float FGetCoded(const QString& key, int level) const;
    float FValueToCode(const QString& key, float x) const;
    LevelCoding FCoding(const QString& key) const;
    float FGetMinLevel(const QString& key) const;
    float FGetMaxLevel(const QString& key) const;

    QString GetPRVName(const QString& key) const;
    QString GetPRVName2(const QString& key) const; // abbreviation, else name
    QString GetPRVAbbr(const QString& key) const;
    QString GetPRVDesc(const QString& key) const;
    float GetPRVTarget(const QString& key) const;
    QString GetPRVUnits(const QString& key) const;
    QString GetPRVDisplayName(const QString& key) const; // "*" kept
    QString GetPRVDisplayAbbr(const QString& key) const; // "*" kept
    QString RVKeyToName(const QString& key) const;       // "*" dropped; raises when absent

    QString SFactorNameToKey(const QString& name) const;
    QString SRVKeyToName(const QString& key) const;     // absorbs
    QString SRVNameToKey(const QString& name) const;    // absorbs; "*" kept
    QString SRVNameToPureKey(const QString& name) const; // absorbs; "*" dropped

    QString GetFactorKey(int i) const; // these five absorb
    QString GetFactorName(int i) const;
    QString GetFactorAbbr(int i) const;
    int GetNumLevels(int i) const;
    // The level of that name, as stored or as shown; 0 for none.
    int GetLevelNumber(int i, const QString& levelName) const;

    // The formula of the response variable's transform: "None",
    // "log10(Yield + 2.5)", "(Yield ^ 0.5 - 1)/ 0.5".
    QString TransformText(const StudyRespVar& srv) const;
    // "All Data", or "<factor name> = <level name>" for the filter "f;l".
    QString FilterToText(const QString& filter) const;

private:
    const Factor& GetPFactor(const QString& key) const;
    const RespVar& GetPRV(const QString& key) const;
    // The text of a contrast word for GetContrastSource; "" when a letter
    // names no factor or the contrast's own main factor.
    QString contrastWordText(const QString& word, const Contrast& contrast) const;
    // Makes room for `added` new runs after the old ones (see AddCentrePoints).
    void extendDataArray(int added, RandomGen& gen);

    DataArray m_cells;

    // The column chosen by ConfigureRV.
    int m_rvPos = 0;
    QString m_rvKey;
    QString m_rvName;
    QString m_rvAbbr;
    bool m_rvXformed = false;

    std::vector<int> m_yatesRuns; // from SetYatesOrder
};

} // namespace vx
