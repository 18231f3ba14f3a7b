#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "change.h"
#include "configuration_io.h"
#include "edit_history.h"
#include "file_result.h"
#include "icon_editor.h"
#include "page_states.h"
#include "recovery_record.h"
#include "safe_file_writer.h"
#include "selection.h"
#include "system_configuration.h"
#include "try_it.h"
#include "wiring_plan.h"

namespace vnk::editor {

// The library's name for icon `icon`: "Fan", "Custom icon 3", "blank" for 0.
std::string LibraryIconName(int icon);

// One of the six settings of an output, in the order the Outputs page lists them.
enum class OutputField { PowerState, Function, Priority, OpenCircuitTest, Timeout, MemorisedState };
inline constexpr int kOutputFieldCount = 6;

// What a refused action says, for the user; empty when it was not refused.
struct Outcome {
    Change change;
    std::string refusal;
    int code = 0;  // for loads and saves: the file code's result code (0 done)
};

// The bytes of a save and what they came to.
struct SaveBytes {
    FileResult result;
    std::vector<std::uint8_t> bytes;
};

// Where a test makes a save of the configuration and its plan fail or stop, the way a disk or a
// crash would. `configuration.beforeRename` runs between the plan's rename and the
// configuration's; `plan.beforeRename` once both temporary files are complete.
struct SaveSeams {
    WriterSeams configuration;
    WriterSeams plan;
};

// The editor behind both faces: the configuration, its file, the undo history, the selection
// and what each page shows. Every call that changes something returns what it changed; a face
// redraws from the page states and never keeps a copy of its own.
class EditingSession {
  public:
    // The largest file the editor reads.
    static constexpr std::size_t kMaxFileBytes = kMaxConfigurationFileBytes;

    EditingSession();

    const SystemConfiguration& configuration() const { return configuration_; }
    // The file last loaded or saved, as the face named it (a path on the desktop); "" for a new
    // document. fileName() is its last component, as the title shows it.
    const std::string& filePath() const { return filePath_; }
    std::string fileName() const;
    bool isModified() const;
    // Whether New, LOAD, a dropped file or closing must first ask about unsaved changes
    // (kAbandonChangesQuestion); every face asks exactly when this says so.
    bool asksBeforeAbandoning() const;
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // "NAME.vnk* – Varnok Tavix Configurator", or "Varnok Tavix Configurator*" for a new
    // document, the "*" while there are unsaved changes.
    std::string title() const;
    // The title without the mark, for faces that draw the mark themselves; the mark's place is
    // "[*]" as Qt writes it.
    std::string titleWithMarkPlace() const;

    // The document commands.
    Change newDocument();
    // Replaces the configuration with the file's; on refusal nothing changes and `refusal`
    // says why (the reader's reason; too large a file is refused from its size alone).
    Outcome load(std::span<const std::uint8_t> bytes, const std::string& path);
    // The same, reading the file at `path` (shared-locked while it is read, refused from its
    // size before it is read).
    Outcome loadFile(const std::string& path);
    // Refuses a file of `size` bytes before it is read: the reason, or "".
    static std::string refusalForSize(std::uint64_t size);
    // The file's bytes as they are now. The document counts as saved once the face has written
    // them and calls markSaved: edits made meanwhile stay unsaved.
    SaveBytes save();
    Change markSaved(const std::string& path);
    // A save the face could only hand to the browser as a download: the changes count as saved,
    // but the browser may keep the file under another name or not at all, so the title names no
    // file ("Downloaded configuration") until a load or a save names one; `name` is still the
    // one suggested for the next save.
    Change markDownloaded(const std::string& name);
    // Whether the document's file is only a download's name (see markDownloaded).
    bool fileIsDownload() const { return fileIsDownload_; }
    // save() written to `path` by the safe writer (a complete new file or the old one left),
    // then markSaved.
    Outcome saveFile(const std::string& path);
    // The name a face suggests in its save dialog ("configuration.vnk" for a new document), and
    // the name a typed one becomes (".vnk" added when it has no extension of its own).
    std::string suggestedFileName() const;
    static std::string withExtension(const std::string& name);

    // The unsaved state to keep against a crash: the bytes save() would make (without counting
    // as a save), the file, the wiring plan with what a save of it must know (a refused plan
    // file beside, one there at all) and `nowMs` as its time. None when the configuration cannot be
    // assembled, as a save would fail then too.
    std::optional<RecoveryRecord> recoveryRecord(std::int64_t nowMs) const;
    // Adopts a kept record: its configuration and plan, belonging to its file (none for a new
    // document), with unsaved changes and nothing to undo; Try it runs on the plan's loads. A
    // damaged record changes nothing and `refusal` says why. `downloaded`: the record's file was
    // only a download's name, and stays so.
    Outcome restore(const RecoveryRecord& record, bool downloaded = false);
    Outcome restore(std::span<const std::uint8_t> encoded, bool downloaded = false);

    // Undo and redo: the step's place is shown again (tab, module, tile, pad page, button).
    Change undo();
    Change redo();

    // The selection.
    const Selection& selection() const { return selection_; }
    Change showTab(Tab tab);
    Change showModule(int module);  // the pad's module chooser: the tile stays
    Change turnOutputsModule();     // the Outputs page's arrows: the other module, tile 1
    Change selectOutputTile(int slot);
    Change showPadPage(int page);       // the page's first button selected
    Change nextPadPage();               // stops at the last page in use
    Change previousPadPage();           // stops at page 1
    Change selectButton(int button);    // counts as a change of the document
    Change selectCustomIcon(int slot);  // -1: none

    // The "Corvane Units" page.
    Change fewerModules();           // also a change at one module; module 1, tile 1
    Change moreModules();            // also a change at two modules
    Change lowerCurrentLimit();      // stops at the lowest step
    Change raiseCurrentLimit();      // stops at what the modules allow
    Change choosePreset(int index);  // also a change when the step is already in force
    // A choice that changes nothing of the file but counts as a change (the pad's "used" box).
    Change markModified();

    // The Outputs page: the selected output's list `field` set to entry `index` (also a change
    // when it is the entry in force). Consecutive choices in one list are one undo step.
    Change chooseOutputEntry(OutputField field, int index);

    // The pad page: the selected button's icon (also a change when it already has it), whether
    // it drives `output`, and the number of pages in use.
    Change chooseIcon(int icon);
    Change setButtonDrives(int output, bool drives);
    Change choosePageCount(int pages);

    // The same edits with everything named, for tools and tests. Each is one undo step.
    Change setCurrentLimitStep(int step);
    Change setTwoModules(bool two);
    Change setOutputSetting(int output, OutputField field, int value);
    Change setButtonIcon(int page, int button, int icon);
    Change setButtonDrives(int page, int button, int output, bool drives);
    Change setPageCount(int pages);

    // The "Custom Icons" page: the icon editor, and the collection.
    IconEditor& iconEditor() { return iconEditor_; }
    const IconEditor& iconEditor() const { return iconEditor_; }
    // The editor's two images as a new custom icon; refused when the collection is full or no
    // images have been made.
    Outcome addCustomIcon();
    // The same with the two images given, for tools and tests.
    Outcome addCustomIcon(const IconBitmap& on, const IconBitmap& off);
    // The selected custom icon (or `slot`) removed; the buttons showing later icons follow them
    // down a number. Refused while a button on any page shows it.
    Outcome removeCustomIcon();
    Outcome removeCustomIcon(int slot);

    // For tests: where saveFile fails or stops.
    void setSaveSeams(SaveSeams seams) { saveSeams_ = std::move(seams); }

    // The "Try it" tab: the configuration as it is now, running. New and load start it afresh
    // (the face then restores the loads it keeps for that file).
    TryIt& tryIt() { return tryIt_; }

    // The wiring plan, kept beside the file as NAME.wiring.json (wiring_edits.cpp). loadFile
    // reads the one beside the file, not as an edit; a refused one leaves the plan empty, the
    // configuration open, and planRefusal() saying why. saveFile writes it beside the file when it
    // holds anything or one is there already, and never over one it refused.
    const wiring::WiringPlan& plan() const { return plan_; }
    const std::string& planRefusal() const { return planRefusal_; }
    // Takes the text of a plan picked or dropped with the file (the browser), not as an edit.
    Outcome takePlanText(std::string_view text);
    // The same for the plan file `fileName` given with the file just loaded: a refused one leaves
    // the plan empty and planRefusal() saying why ("boat.wiring.json: ..."), as loadFile does.
    Outcome takePlanFile(const std::string& fileName, std::string_view text);
    // The text of the plan file a save writes beside the file, or none when it writes none: the
    // plan holds nothing and no plan file came with the file or was saved with it. A face that
    // writes its files itself (the browser) writes this too before it calls markSaved; it never
    // writes over a plan file that was refused.
    std::optional<std::string> planTextToSave() const;
    // Whether the file has a plan file beside it: read with it, or written by a save.
    bool planFileThere() const { return planFileThere_; }
    // Takes the loads a face kept for this file before plans existed (TryIt::loadsRecord's form)
    // into the plan once, not as an edit: each other than 5 A, for an output whose load the
    // plan does not set. Try it then runs on the plan's loads.
    Change takeTryItLoadsRecord(const std::string& record);
    // The plan's edits, each an undo step; consecutive edits of one field of one output (or
    // feed) are one step. A value the plan cannot keep is refused with the reason.
    Outcome setOutputName(int output, std::string_view name);
    Outcome setOutputLoad(int output, std::optional<double> amps);
    Outcome setOutputRun(int output, std::optional<double> run);
    Change setOutputCritical(int output, bool critical);
    Change setOutputEngineSpace(int output, bool engineSpace);
    Outcome setFeedRun(int feed, std::optional<double> run);
    Change setFeedEngineSpace(int feed, bool engineSpace);
    Outcome setSupplyVolts(int volts);
    // The runs typed so far are converted, to 0.01 of the new unit.
    Change setLengthUnit(wiring::LengthUnit unit);
    // A field of the plan as typed: "name", "load" or "run" of an output; a number read by
    // ReadTypedNumber, nothing typed clearing it. Refused with the reason when not kept.
    Outcome setOutputPlanText(int output, std::string_view field, std::string_view typed);
    Outcome setFeedRunText(int feed, std::string_view typed);
    // A check of the plan by its field's name: "critical" or "engineSpace" of an output.
    Change setOutputPlanCheck(int output, std::string_view field, bool checked);
    // The Wiring view's lists: "volts" (12 V, 24 V), "unit" (metres, feet), "lead" (AWG first,
    // mm² first). The lead is how the pages show sizes, not part of the plan: no edit.
    Outcome chooseWiringEntry(std::string_view field, int index);
    bool metricFirst() const { return metricFirst_; }
    void setMetricFirst(bool metricFirst) { metricFirst_ = metricFirst; }
    // The unit a plan starts in (the face gives the user's locale's, DefaultLengthUnit); the
    // plan shown takes it at once while nothing is typed in.
    void setDefaultLengthUnit(wiring::LengthUnit unit);

    // What each page shows.
    UnitsPageState unitsPage() const;
    OutputsPageState outputsPage() const;
    PadPageState padPage() const;
    CustomIconsPageState customIconsPage() const;
    WiringViewState wiringView() const;

  private:
    Change edit(Parts parts, const Place& place, int mergeKey,
                const std::function<void(SystemConfiguration&)>& change);
    Change apply(const EditHistory::Applied& applied);
    Change adopt(SystemConfiguration loaded, const std::string& path);
    Change startAfresh(bool wasModified);
    Change revisit(const Place& place);
    void keepSelectionValid(Change& change);
    void followInsertedIcon(int slot, Change& change);
    void followErasedIcon(int slot, Change& change);
    Change modifiedAfter(bool wasModified, Change change) const;
    Change editPlan(const Place& place, int mergeKey,
                    const std::function<void(wiring::WiringPlan&)>& change);
    void readPlanBeside(const std::string& path);
    // Try it runs on the plan's loads (5 A where none is set): afresh, or following an edit.
    void restartTryItLoads();
    void followPlanLoads(const wiring::WiringPlan& before);
    FileResult saveWithPlan(const std::string& path);
    OutputPlanState outputPlan(int output) const;
    // A plan with nothing in it, in the unit plans start in.
    wiring::WiringPlan freshPlan() const;

    SystemConfiguration configuration_;
    std::string filePath_;
    bool fileIsDownload_ = false;
    EditHistory history_;
    bool marked_ = false;
    // The history's point when the last save() made its bytes.
    std::size_t savingPoint_ = 0;
    Selection selection_;
    IconEditor iconEditor_;
    TryIt tryIt_{configuration_};
    wiring::WiringPlan plan_;
    std::string planRefusal_;
    std::string refusedPlanPath_;  // the plan file refused at the last load, never overwritten
    bool planFileThere_ = false;   // the file has a plan beside it: read with it, or saved
    SaveSeams saveSeams_;
    wiring::LengthUnit defaultUnit_ = wiring::LengthUnit::Metres;
    bool metricFirst_ = false;
};

}  // namespace vnk::editor
