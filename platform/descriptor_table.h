#pragma once
// The process's table of open descriptors. It grows when a descriptor beyond
// its size is opened, and while several threads run each growth waits for
// the kernel to let every thread see the new table: a search that opens many
// files on many threads reserves the table once, before its threads start.

namespace qen {

// Makes room for count descriptors: raises the soft limit towards count
// (never past the hard one) and grows the table to hold them. Returns how
// many the process may now hold.
int reserveDescriptorTable(int count);

// How many descriptors the process holds open now, those it inherited too.
int descriptorsOpen();

} // namespace qen
