#include "viewer/viewer_window.h"

namespace qen {

void openViewer(WindowSystem&, EventMechanism&, const FileSystem&, const ViewerRequest&)
{
}

} // namespace qen
