#pragma once
// Window and control style bits, with the values the window layouts are
// written in, so a layout table can be copied as it stands.

#include <cstdint>

namespace qen {

enum class ControlClass { ListBox, Edit, Button, Static, ScrollBar };

constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_BORDER = 0x00800000;
constexpr std::uint32_t WS_VSCROLL = 0x00200000;
constexpr std::uint32_t WS_HSCROLL = 0x00100000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;

constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr std::uint32_t BS_GROUPBOX = 0x7;
constexpr std::uint32_t BS_OWNERDRAW = 0xB;
constexpr std::uint32_t BS_TYPEMASK = 0xF;

constexpr std::uint32_t SS_LEFT = 0x0;
constexpr std::uint32_t SS_ICON = 0x3;
constexpr std::uint32_t SS_CENTERIMAGE = 0x200; // a text static: its lines centred from top to bottom

constexpr std::uint32_t ES_LEFT = 0x0;
constexpr std::uint32_t ES_MULTILINE = 0x4;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;
constexpr std::uint32_t ES_READONLY = 0x800;

constexpr std::uint32_t LBS_NOTIFY = 0x1;
constexpr std::uint32_t LBS_SORT = 0x2;
constexpr std::uint32_t LBS_HASSTRINGS = 0x40;
constexpr std::uint32_t LBS_NOINTEGRALHEIGHT = 0x100;

constexpr std::uint32_t SBS_VERT = 0x1;

// A static's type is in its low four bits.
constexpr bool isIconStyle(std::uint32_t style)
{
    return (style & 0xF) == SS_ICON;
}

constexpr bool isPushButtonStyle(std::uint32_t style)
{
    const auto type = style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

} // namespace qen
