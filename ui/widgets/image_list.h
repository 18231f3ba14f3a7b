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
    // The picture for a screen of device pixel ratio `dpr`: above 1 from its twice-as-large twin
    // where it has one (see WindowPicture), so it is as sharp as the text beside it.
    const QPixmap& at(int index, double dpr) const;
    int count() const { return pictures_.size(); }

  private:
    QStringList names_;
    // Decoded when first asked for.
    mutable QVector<QPixmap> pictures_;
    // The pictures for one pixel ratio above 1, made when first asked for.
    mutable double sharpRatio_ = 0;
    mutable QVector<QPixmap> sharp_;
    QPixmap none_;
};
