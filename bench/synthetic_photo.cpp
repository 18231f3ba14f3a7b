#include "synthetic_photo.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace vnk::workload {

namespace {

std::uint8_t Clamp(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Raw generator bits only: the standard distributions differ between library versions.
int Uniform(std::mt19937& random, int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
}

struct Shape {
    bool ellipse;
    int left, top, right, bottom;
    int blue, green, red;
    int shade;  // brightness change across the shape, left to right
};

}  // namespace

Picture SyntheticPhoto(unsigned seed, int width, int height) {
    std::mt19937 random(seed);
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3)};

    std::vector<Shape> shapes(16);
    for (Shape& s : shapes) {
        s.ellipse = random() % 2 == 0;
        const int w = Uniform(random, width / 12, width / 3);
        const int h = Uniform(random, height / 12, height / 3);
        s.left = Uniform(random, 0, width - w);
        s.top = Uniform(random, 0, height - h);
        s.right = s.left + w;
        s.bottom = s.top + h;
        s.blue = Uniform(random, 20, 235);
        s.green = Uniform(random, 20, 235);
        s.red = Uniform(random, 20, 235);
        s.shade = Uniform(random, -40, 40);
    }

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sky above a horizon, ground below, with a slow ripple across.
            const double ripple = 18 * std::sin(x * 0.021) + 9 * std::cos(y * 0.033);
            const bool sky = y < height * 2 / 5;
            int blue = sky ? 200 - 60 * y / height : 60 + 40 * y / height;
            int green = sky ? 150 - 30 * y / height : 110 - 20 * y / height;
            int red = sky ? 90 + 50 * y / height : 80 + 30 * y / height;
            blue += int(ripple);
            green += int(ripple / 2);
            for (const Shape& s : shapes) {
                if (x < s.left || x >= s.right || y < s.top || y >= s.bottom) continue;
                if (s.ellipse) {
                    const double dx = (x - (s.left + s.right) / 2.0) / ((s.right - s.left) / 2.0);
                    const double dy = (y - (s.top + s.bottom) / 2.0) / ((s.bottom - s.top) / 2.0);
                    if (dx * dx + dy * dy > 1) continue;
                }
                const int shade = s.shade * (x - s.left) / (s.right - s.left);
                blue = s.blue + shade;
                green = s.green + shade;
                red = s.red + shade;
            }
            // Mild noise: one channel value in eight moves by one step.
            std::uint8_t* pixel = picture.bgr.data() + (std::size_t(y) * width + x) * 3;
            for (int c = 0; c < 3; ++c) {
                const int value = c == 0 ? blue : c == 1 ? green : red;
                const unsigned r = random() % 16;
                pixel[c] = Clamp(value + (r == 0 ? 1 : r == 1 ? -1 : 0));
            }
        }
    }
    return picture;
}

IconBitmap NearestCrop(const Picture& picture, int x, int y, int size) {
    IconBitmap icon;
    for (int row = 0; row < IconBitmap::kSize; ++row) {
        const int sy = std::min(y + row * size / IconBitmap::kSize, picture.height - 1);
        std::uint8_t* to = icon.Row(row);
        for (int col = 0; col < IconBitmap::kSize; ++col) {
            const int sx = std::min(x + col * size / IconBitmap::kSize, picture.width - 1);
            const std::uint8_t* from =
                picture.bgr.data() + (std::size_t(sy) * picture.width + sx) * 3;
            std::copy(from, from + 3, to + 3 * col);
        }
    }
    return icon;
}

}  // namespace vnk::workload
