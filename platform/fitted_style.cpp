/*
 * Scales down the pixel measures a style reports for the parts of a control, and puts a style on a
 * whole widget tree. The base style answers each metric first; only the listed ones are then
 * scaled.
 */
#include "platform/fitted_style.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace qen {
namespace {

// The measures of what a style draws around and beside a control's text.
bool measuresAControlPart(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_ButtonMargin:
    case QStyle::PM_ButtonDefaultIndicator:
    case QStyle::PM_ButtonShiftHorizontal:
    case QStyle::PM_ButtonShiftVertical:
    case QStyle::PM_DefaultFrameWidth:
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_ScrollBarSliderMin:
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_CheckBoxLabelSpacing:
    case QStyle::PM_RadioButtonLabelSpacing:
    case QStyle::PM_FocusFrameHMargin:
    case QStyle::PM_FocusFrameVMargin:
    case QStyle::PM_ButtonIconSize:
    case QStyle::PM_SmallIconSize: return true;
    default: return false;
    }
}

} // namespace

// QProxyStyle takes ownership of its base, so a new instance is created by name and the
// application's own style stays untouched.
FittedStyle::FittedStyle(double shrink)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), shrink_(std::clamp(shrink, 0.0, 1.0))
{
}

int FittedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int full = QProxyStyle::pixelMetric(metric, option, widget);
    // Zero and negative values pass unscaled, as the minimum below would turn them into 1. At
    // shrink 0.75, 13 gives 9.75, so 10.
    if (!measuresAControlPart(metric) || full <= 0)
        return full;
    // A line or margin of one pixel stays one: it would vanish otherwise.
    return std::max(1, static_cast<int>(std::lround(full * shrink_)));
}

void applyStyle(QWidget& widget, QStyle* style)
{
    // setStyle takes no ownership, so the style must outlive these widgets; ones added later are
    // not covered.
    widget.setStyle(style);
    for (QWidget* inner : widget.findChildren<QWidget*>())
        inner->setStyle(style);
}

} // namespace qen
