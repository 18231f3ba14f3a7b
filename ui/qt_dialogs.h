#pragma once

#include "dialogs.h"

class QWidget;

// The program's dialogs: Qt's own message boxes and file dialogs.
class QtDialogs : public Dialogs {
  public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    bool confirm(const QString& title, const QString& text) override;
    std::optional<int> choose(const QString& title, const QString& text,
                              const QStringList& choices) override;
    void inform(const QString& text, const QString& reason = QString()) override;
    std::optional<QString> openFile(const QString& filter) override;
    std::optional<QString> openPicture(const QString& filter) override;
    std::optional<QString> saveFile(const QString& filter, const QString& suggested) override;
    std::optional<QString> saveSheet(const QString& filter, const QString& suggested) override;
    bool print(int pages,
               const std::function<void(QPainter&, const QRectF&, int)>& render) override;

  private:
    QWidget* parent_;
};
