#include "configuration_document.h"

#include "try_it_loads.h"

namespace {

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

ConfigurationDocument::ConfigurationDocument(QObject* parent) : QObject(parent) {
    announced_ = session_.selection();
    session_.setMetricFirst(MetricFirstPreferred());
}

ConfigurationDocument::~ConfigurationDocument() = default;

QString ConfigurationDocument::filePath() const {
    return Text(session_.filePath());
}

QString ConfigurationDocument::title() const {
    return Text(session_.titleWithMarkPlace());
}

bool ConfigurationDocument::announce(const vnk::editor::Change& change) {
    if (change.erasedCustomIcon >= 0) emit customIconErased(change.erasedCustomIcon);
    if (change.insertedCustomIcon >= 0) emit customIconInserted(change.insertedCustomIcon);
    if (change.parts && !change.replaced) emit changed(change.parts);
    if (change.selection || change.replaced) announceSelection(change.replaced);
    if (change.revisited) emit revisited(change.parts, change.place);
    if (change.replaced) emit replaced();
    if (change.file) emit filePathChanged(filePath());
    if (change.modified) emit modifiedChanged(isModified());
    if (change.history) emit historyChanged();
    if (change.any()) emit announced(change);
    return change.any();
}

void ConfigurationDocument::announceSelection(bool replaced) {
    const vnk::editor::Selection before = announced_;
    const vnk::editor::Selection& now = session_.selection();
    announced_ = now;
    // New and load redraw every page whole; only the tab is news then.
    if (!replaced) {
        if (now.module != before.module) emit selectedModuleChanged(selectedModule());
        if (now.outputSlot != before.outputSlot)
            emit selectedOutputSlotChanged(selectedOutputSlot());
        if (now.padPage != before.padPage || now.button != before.button)
            emit padSelectionChanged();
        if (now.customIcon != before.customIcon) emit customIconSelectionChanged(now.customIcon);
    }
    // Last: the page brought to the front already shows the rest.
    if (now.tab != before.tab) emit tabChanged(now.tab);
}

// The selection.

void ConfigurationDocument::showTab(Tab tab) {
    announce(session_.showTab(tab));
}

void ConfigurationDocument::setSelectedModule(unsigned module) {
    announce(session_.showModule(static_cast<int>(module)));
}

void ConfigurationDocument::turnOutputsModule() {
    announce(session_.turnOutputsModule());
}

void ConfigurationDocument::setSelectedOutputSlot(unsigned slot) {
    announce(session_.selectOutputTile(static_cast<int>(slot)));
}

void ConfigurationDocument::nextPadPage() {
    announce(session_.nextPadPage());
}

void ConfigurationDocument::previousPadPage() {
    announce(session_.previousPadPage());
}

void ConfigurationDocument::selectButton(int button) {
    announce(session_.selectButton(button));
}

void ConfigurationDocument::selectCustomIcon(int slot) {
    announce(session_.selectCustomIcon(slot));
}

// The document commands.

void ConfigurationDocument::TakeKeptLoads() {
    // Kept where they were, never written again: the plan beside the file holds the loads now.
    const QString kept = StoredTryItLoads(filePath());
    if (!kept.isEmpty()) session_.takeTryItLoadsRecord(kept.toStdString());
}

void ConfigurationDocument::reset() {
    announce(session_.newDocument());
}

vnk::FileResult ConfigurationDocument::load(const QString& path) {
    const vnk::editor::Outcome outcome = session_.loadFile(path.toStdString());
    // Before the pages hear of the new configuration, so that they draw it with its loads.
    if (outcome.code == 0) TakeKeptLoads();
    announce(outcome.change);
    return {outcome.code, outcome.refusal};
}

vnk::FileResult ConfigurationDocument::save(const QString& path) {
    const vnk::editor::Outcome outcome = session_.saveFile(path.toStdString());
    announce(outcome.change);
    return {outcome.code, outcome.refusal};
}

QString ConfigurationDocument::restore(const vnk::editor::RecoveryRecord& record) {
    const vnk::editor::Outcome outcome = session_.restore(record);
    if (outcome.code == 0) TakeKeptLoads();
    announce(outcome.change);
    return Text(outcome.refusal);
}

void ConfigurationDocument::undo() {
    announce(session_.undo());
}

void ConfigurationDocument::redo() {
    announce(session_.redo());
}

// The pages' actions.

void ConfigurationDocument::fewerModules() {
    announce(session_.fewerModules());
}

void ConfigurationDocument::moreModules() {
    announce(session_.moreModules());
}

void ConfigurationDocument::lowerCurrentLimit() {
    announce(session_.lowerCurrentLimit());
}

void ConfigurationDocument::raiseCurrentLimit() {
    announce(session_.raiseCurrentLimit());
}

void ConfigurationDocument::choosePreset(int index) {
    announce(session_.choosePreset(index));
}

void ConfigurationDocument::markModified() {
    announce(session_.markModified());
}

void ConfigurationDocument::chooseOutputEntry(OutputField field, int index) {
    announce(session_.chooseOutputEntry(field, index));
}

void ConfigurationDocument::chooseIcon(int icon) {
    announce(session_.chooseIcon(icon));
}

void ConfigurationDocument::setButtonDrives(int output, bool drives) {
    announce(session_.setButtonDrives(output, drives));
}

void ConfigurationDocument::choosePageCount(int pages) {
    announce(session_.choosePageCount(pages));
}

QString ConfigurationDocument::setOutputPlanText(int output, const QString& field,
                                                 const QString& typed) {
    const vnk::editor::Outcome outcome =
        session_.setOutputPlanText(output, field.toStdString(), typed.toStdString());
    announce(outcome.change);
    return Text(outcome.refusal);
}

void ConfigurationDocument::setOutputPlanCheck(int output, const QString& field, bool checked) {
    announce(session_.setOutputPlanCheck(output, field.toStdString(), checked));
}

QString ConfigurationDocument::setFeedRunText(int feed, const QString& typed) {
    const vnk::editor::Outcome outcome = session_.setFeedRunText(feed, typed.toStdString());
    announce(outcome.change);
    return Text(outcome.refusal);
}

void ConfigurationDocument::setFeedEngineSpace(int feed, bool engineSpace) {
    announce(session_.setFeedEngineSpace(feed, engineSpace));
}

QString ConfigurationDocument::chooseWiringEntry(const QString& field, int index) {
    const vnk::editor::Outcome outcome = session_.chooseWiringEntry(field.toStdString(), index);
    // Which wire size leads is the user's preference, not the file's: kept for the next start.
    if (outcome.change.any() && field == QLatin1String("lead"))
        PreferMetricFirst(session_.metricFirst());
    announce(outcome.change);
    return Text(outcome.refusal);
}

void ConfigurationDocument::setDefaultLengthUnit(vnk::wiring::LengthUnit unit) {
    session_.setDefaultLengthUnit(unit);
    // A new document's plan may take it at once: the labels with the unit redraw.
    vnk::editor::Change change;
    change.parts = vnk::editor::kWiring;
    announce(change);
}

QString ConfigurationDocument::addCustomIcon() {
    const vnk::editor::Outcome outcome = session_.addCustomIcon();
    announce(outcome.change);
    return Text(outcome.refusal);
}

QString ConfigurationDocument::removeSelectedCustomIcon() {
    const vnk::editor::Outcome outcome = session_.removeCustomIcon();
    announce(outcome.change);
    return Text(outcome.refusal);
}

// The named edits.

bool ConfigurationDocument::setCurrentLimitStep(int step) {
    return announce(session_.setCurrentLimitStep(step));
}

bool ConfigurationDocument::setTwoModules(bool two) {
    return announce(session_.setTwoModules(two));
}

bool ConfigurationDocument::setOutputSetting(int output, OutputField field, int value) {
    return announce(session_.setOutputSetting(output, field, value));
}

bool ConfigurationDocument::setOutputPriority(int output, int rank) {
    return setOutputSetting(output, OutputField::Priority, rank);
}

bool ConfigurationDocument::setButtonIcon(int page, int button, int icon) {
    return announce(session_.setButtonIcon(page, button, icon));
}

bool ConfigurationDocument::setButtonDrives(int page, int button, int output, bool drives) {
    return announce(session_.setButtonDrives(page, button, output, drives));
}

bool ConfigurationDocument::setPageCount(int pages) {
    return announce(session_.setPageCount(pages));
}

bool ConfigurationDocument::addCustomIcon(const vnk::IconBitmap& on, const vnk::IconBitmap& off) {
    const vnk::editor::Outcome outcome = session_.addCustomIcon(on, off);
    return announce(outcome.change);
}

ConfigurationDocument::Removal ConfigurationDocument::removeCustomIcon(int slot) {
    const vnk::editor::Outcome outcome = session_.removeCustomIcon(slot);
    announce(outcome.change);
    return {outcome.change.parts != 0, Text(outcome.refusal)};
}
