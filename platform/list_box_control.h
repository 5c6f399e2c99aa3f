#pragma once
// A list box control (list_box_view.h): its entries keep their exact bytes,
// one entry at most is selected.

#include "platform/control.h"
#include "platform/text_batch.h"

#include <optional>
#include <string>

namespace qen {

class ListBoxView;

class ListBoxControl : public ControlBase {
public:
    explicit ListBoxControl(ListBoxView& view, std::string text);

    void reset();
    void addAll(TextBatch entries);
    void queue(TextBatch entries); // entries that show at showQueued()
    void showQueued();
    int queuedCount() const;
    int count() const;
    std::optional<std::string> entry(int index) const;
    int currentSelection() const; // -1 for none
    void setCurrentSelection(int index);
    void setHorizontalExtent(int pixels);
    int horizontalExtent() const;

private:
    ListBoxView* view_;
};

} // namespace qen
