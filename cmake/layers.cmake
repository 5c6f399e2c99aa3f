# The arrows between the folders, stated once. qen_uses_<folder> names the
# folders whose headers <folder> may include; the build links their libraries
# (qen_library in the top CMakeLists.txt), and the layering check
# (tests/layering/check_includes.cmake) reports every other include.
set(qen_folders system platform search viewer cli app)
set(qen_uses_system "")
set(qen_uses_platform system)
set(qen_uses_search system)
set(qen_uses_viewer search platform system)
set(qen_uses_cli search system)
set(qen_uses_app viewer search platform system)
# These link no Qt library and include no Qt header: qen-suche is built of
# them alone.
set(qen_qt_free system search cli)
