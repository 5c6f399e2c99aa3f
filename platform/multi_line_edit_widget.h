#pragma once
// A multi-line edit field: it shows a byte text (displayed_bytes.h) a row per
// line, unwrapped, with tab stops every 8 average character widths, as an
// edit field has them. It has no vertical bar of its own: whoever pages
// through the text hears of each line the wheel turns as a line scroll code,
// as a scroll bar reports it. A field with a horizontal bar always shows it,
// so its height for text does not change from page to page.

#include "platform/displayed_bytes.h"
#include "platform/wheel_steps.h"

#include <QPlainTextEdit>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace qen {

class MultiLineEditWidget : public QPlainTextEdit {
public:
    using Notify = std::function<void(std::uint16_t scrollCode)>;

    MultiLineEditWidget(bool horizontalBar, QWidget* parent);

    void setNotify(Notify notify) { notify_ = std::move(notify); }
    void setBytes(std::string bytes);
    void setReadOnlyField(bool readOnly);

    // In byte offsets of the text last set.
    void selectBytes(int start, int end);
    std::pair<int, int> selectedBytes() const;
    QString selectedClipboardText() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitTabStops();

    DisplayedBytes text_;
    Notify notify_;
    WheelSteps wheel_;
};

} // namespace qen
