#include "platform/list_box_control.h"

#include "platform/list_box_view.h"

namespace qen {

ListBoxControl::ListBoxControl(ListBoxView& view, std::string text) : ControlBase(view, std::move(text)), view_(&view) {}

void ListBoxControl::reset()
{
    view_->entries().reset();
}

int ListBoxControl::add(const std::string& entry)
{
    return view_->entries().add(entry);
}

void ListBoxControl::addAll(std::vector<std::string> entries)
{
    view_->entries().addAll(std::move(entries));
}

int ListBoxControl::count() const
{
    return view_->entries().count();
}

std::optional<std::string> ListBoxControl::entry(int index) const
{
    const std::string* entry = view_->entries().entry(index);
    if (entry == nullptr)
        return std::nullopt;
    return *entry;
}

int ListBoxControl::currentSelection() const
{
    return view_->currentSelection();
}

void ListBoxControl::setCurrentSelection(int index)
{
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
