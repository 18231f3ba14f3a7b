#pragma once

#include <functional>

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

// A text field whose value is an edit of the document: what is typed counts on Enter or when the
// focus leaves it. Once it has counted, Ctrl+Z and Ctrl+Shift+Z (Ctrl+Y) undo and redo the
// document's edits, as everywhere else, rather than the field's own typing; while something
// typed is still uncommitted they are the field's.
class TypedField : public QObject {
    Q_OBJECT
  public:
    // `commit` gets the text when the user has typed something new; the field's text is the
    // document's again after it (its own undo history forgotten).
    TypedField(QLineEdit* field, std::function<void(const QString&)> commit);
    // The same for another control that types (a spin box): `typing` says whether what it shows
    // is not yet its value.
    static void LeaveUndoToTheDocument(QWidget* control, std::function<bool()> typing);

  private:
    QLineEdit* field_;
    std::function<void(const QString&)> commit_;
};
