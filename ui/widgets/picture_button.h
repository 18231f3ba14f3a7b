#pragma once

#include <QAbstractButton>

class ImageList;

// A button drawn from pictures of an image list: one picture normally, another while pressed,
// with its caption over it. The dark style does not draw it; the window's focus ring marks it.
class PictureButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setPictures(const ImageList* list, int normal, int pressed);
    void setPicture(int normal) { setPictures(list_, normal, normal); }
    int picture() const { return normal_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

  private:
    const ImageList* list_ = nullptr;
    int normal_ = -1;
    int pressed_ = -1;
};
