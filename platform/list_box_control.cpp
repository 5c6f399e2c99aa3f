/*
 * Passes each call on to the list box view: entries go to the model behind entries(), selection
 * and scrollable width to the view itself. Queued entries count as rows only after showQueued().
 */
#include "platform/list_box_control.h"

#include "platform/list_box_view.h"

namespace qen {

ListBoxControl::ListBoxControl(ListBoxView& view, std::string text) : ControlBase(view, std::move(text)), view_(&view)
{
}

void ListBoxControl::reset()
{
    view_->entries().reset();
}

void ListBoxControl::addAll(TextBatch entries)
{
    view_->entries().addAll(std::move(entries));
}

void ListBoxControl::queue(TextBatch entries)
{
    view_->entries().queue(std::move(entries));
}

void ListBoxControl::showQueued()
{
    view_->entries().showQueued();
}

int ListBoxControl::queuedCount() const
{
    return view_->entries().queuedCount();
}

int ListBoxControl::count() const
{
    return view_->entries().count();
}

std::optional<std::string> ListBoxControl::entry(int index) const
{
    const std::optional<std::string_view> entry = view_->entries().entry(index);
    if (!entry)
        return std::nullopt;
    // The view points into bytes the model holds, so the caller gets a copy that stays valid after
    // a reset.
    return std::string(*entry);
}

int ListBoxControl::currentSelection() const
{
    return view_->currentSelection();
}

void ListBoxControl::setCurrentSelection(int index)
{
    // An index outside the rows, such as -1, clears the selection; no LBN_SELCHANGE is sent from
    // here.
    view_->setCurrentSelection(index);
}

void ListBoxControl::setHorizontalExtent(int pixels)
{
    view_->setHorizontalExtent(pixels);
}

int ListBoxControl::horizontalExtent() const
{
    return view_->horizontalExtent();
}

} // namespace qen
