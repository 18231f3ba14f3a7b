#pragma once

#include <QLayout>
#include <QList>

// Places its items left to right and starts a new row when the width runs out, like words in a
// paragraph. Each item keeps its own size plus the margins given to the layout's items.
class FlowLayout : public QLayout {
  public:
    // A widget with this property (an int) keeps that margin on all sides instead.
    static constexpr const char* kMarginProperty = "flowMargin";

    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    // Space around every item: left and right, top and bottom.
    void setItemMargins(int horizontal, int vertical);

    void addItem(QLayoutItem* item) override;
    // Places `widget` at `index` in the flow, before the item there.
    void insertWidget(int index, QWidget* widget);
    int count() const override { return items_.size(); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;

  private:
    QMargins MarginsOf(const QLayoutItem* item) const;
    // Lays the items out in `rect` (or only measures); returns the height used.
    int Arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int horizontal_ = 0;
    int vertical_ = 0;
};
