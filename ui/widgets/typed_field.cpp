#include "typed_field.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool IsUndoOrRedo(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_Y);
}

// Lets the window's undo and redo take the keys while `typing` says nothing is uncommitted.
class UndoToDocument : public QObject {
  public:
    UndoToDocument(QObject* parent, std::function<bool()> typing)
        : QObject(parent), typing_(std::move(typing)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (IsUndoOrRedo(event) && !typing_()) {
            // Not overridden: the key goes on to the window's shortcuts.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool()> typing_;
};

}  // namespace

TypedField::TypedField(QLineEdit* field, std::function<void(const QString&)> commit)
    : QObject(field), field_(field), commit_(std::move(commit)) {
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        if (!field_->isModified()) return;
        field_->setModified(false);
        commit_(field_->text());
    });
    LeaveUndoToTheDocument(field_, [this] { return field_->isModified(); });
}

void TypedField::LeaveUndoToTheDocument(QWidget* control, std::function<bool()> typing) {
    control->installEventFilter(new UndoToDocument(control, std::move(typing)));
}
