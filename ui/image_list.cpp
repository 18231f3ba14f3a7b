#include "image_list.h"

#include <stdexcept>

ImageList::ImageList(const QStringList& resourceNames) {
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

ImageList ImageList::FromWindowPictures(std::initializer_list<const char*> names) {
    QStringList paths;
    for (const char* name : names)
        paths << (*name ? QStringLiteral(":/ui/%1.png").arg(QLatin1String(name)) : QString());
    return ImageList(paths);
}
