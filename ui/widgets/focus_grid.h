#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Keyboard moves inside a grid of controls (the output tiles, the pad's keys, the icon
// libraries): the arrow keys, Home and End move the focus from cell to cell, and only one cell
// is reached with Tab, so that Tab enters and leaves the grid in one step. The cell reached
// with Tab is the one last focused.
class FocusGrid : public QObject {
    Q_OBJECT
  public:
    // A grid of `columns`; left and right stop at a row's ends.
    FocusGrid(int columns, QObject* parent = nullptr);
    // Cells that flow with their panel's width: the columns are counted where the cells sit at
    // each move, and left and right run on across rows.
    static constexpr int kFlowing = 0;

    // The cells, in reading order.
    void setCells(const QList<QWidget*>& cells);
    void append(QWidget* cell);
    void remove(QWidget* cell);
    const QList<QPointer<QWidget>>& cells() const { return cells_; }
    // The cell Tab reaches, as when it was last focused.
    void setTabStop(QWidget* cell);
    QWidget* tabStop() const { return tabStop_; }

  signals:
    // A cell took the focus, from the keyboard or a click: a scrolled grid shows it.
    void cellFocused(QWidget* cell);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Where a key moves from cell `at`; -1 for keys that do not move.
    int Target(int key, int at) const;
    void ShowTabStop();
    // A flowing grid's columns: the cells on the first cell's row.
    int FlowColumns() const;

    int columns_;
    QList<QPointer<QWidget>> cells_;
    QPointer<QWidget> tabStop_;
};
