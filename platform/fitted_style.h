#pragma once
// The style of a window shrunk to fit a small screen: the parts a style draws
// beside a control's text (check-box indicators, scroll bars, button
// margins, frames) shrink by the same factor as the window's font, so they
// keep their proportion to the text and leave it the room the layout meant.

#include <QProxyStyle>

namespace qen {

class FittedStyle : public QProxyStyle {
public:
    // shrink: in (0, 1]; the application's style is the base.
    explicit FittedStyle(double shrink);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    double shrink_;
};

// The style on the widget and everything inside it.
void applyStyle(QWidget& widget, QStyle* style);

} // namespace qen
