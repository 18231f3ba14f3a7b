#pragma once

#include <QPixmap>
#include <QStringList>
#include <QVector>

#include <initializer_list>

// Pictures of one size, addressed by index, loaded from the program's resources.
class ImageList {
  public:
    ImageList() = default;
    // An empty name leaves a gap: an index no control uses.
    explicit ImageList(const QStringList& resourceNames);
    // The window's pictures ":/ui/NAME.png" by name; an empty name leaves a gap.
    static ImageList FromWindowPictures(std::initializer_list<const char*> names);

    const QPixmap& at(int index) const;
    int count() const { return pictures_.size(); }

  private:
    QVector<QPixmap> pictures_;
    QPixmap none_;
};
