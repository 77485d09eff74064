#pragma once
// A box that shows one colour: it fills its whole area inside its border with it.

#include <QFrame>

#include <cstdint>

namespace vel {

class CColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit CColorSwatch(QWidget* parent = nullptr);
    // 0x00BBGGRR.
    void SetColor(std::uint32_t colorRef);
    std::uint32_t Color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t color_ = 0;
};

} // namespace vel
