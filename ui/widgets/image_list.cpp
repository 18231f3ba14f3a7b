#include "image_list.h"

#include <stdexcept>

#include "window_resources.h"

ImageList::ImageList(const QStringList& resourceNames) : names_(resourceNames) {
    for (const QString& name : resourceNames) {
        QPixmap picture;
        if (!name.isEmpty() && !picture.load(name))
            throw std::runtime_error("missing picture " + name.toStdString());
        pictures_.push_back(picture);
    }
}

const QPixmap& ImageList::at(int index) const {
    return index >= 0 && index < pictures_.size() ? pictures_[index] : none_;
}

const QPixmap& ImageList::at(int index, double dpr) const {
    if (dpr <= 1.0 || index < 0 || index >= pictures_.size() || names_[index].isEmpty())
        return at(index);
    if (sharpRatio_ != dpr) {
        sharp_.clear();
        for (const QString& name : names_)
            sharp_.push_back(name.isEmpty() ? QPixmap() : WindowPicture(name, dpr));
        sharpRatio_ = dpr;
    }
    return sharp_[index];
}

ImageList ImageList::FromWindowPictures(std::initializer_list<const char*> names) {
    QStringList paths;
    for (const char* name : names)
        paths << (*name ? QStringLiteral(":/ui/%1.png").arg(QLatin1String(name)) : QString());
    return ImageList(paths);
}
