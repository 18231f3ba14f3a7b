#include "image_list.h"

#include <stdexcept>

#include <QFile>

#include "window_resources.h"

ImageList::ImageList(const QStringList& resourceNames)
    : names_(resourceNames), pictures_(resourceNames.size()) {
    // Only checked here: each picture is decoded when first drawn, so that pictures of pages not
    // yet shown cost nothing at start.
    for (const QString& name : resourceNames)
        if (!name.isEmpty() && !QFile::exists(name))
            throw std::runtime_error("missing picture " + name.toStdString());
}

const QPixmap& ImageList::at(int index) const {
    if (index < 0 || index >= pictures_.size()) return none_;
    QPixmap& picture = pictures_[index];
    if (picture.isNull() && !names_[index].isEmpty() && !picture.load(names_[index]))
        throw std::runtime_error("unreadable picture " + names_[index].toStdString());
    return picture;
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
