#pragma once

#include <QPixmap>
#include <QStringList>
#include <QVector>

// Pictures of one size, addressed by index, loaded from the program's resources.
class ImageList {
  public:
    ImageList() = default;
    // An empty name leaves a gap: an index no control uses.
    explicit ImageList(const QStringList& resourceNames);

    const QPixmap& at(int index) const;
    int count() const { return pictures_.size(); }

  private:
    QVector<QPixmap> pictures_;
    QPixmap none_;
};
