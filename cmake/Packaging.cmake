# Install rules and the Debian package (cpack -G DEB). scripts/package
# builds the release preset and runs it.
include(GNUInstallDirs)

set(LRV_DESKTOP_ID org.example.lorvane.Lorvane)
set(LRV_DATA ${PROJECT_SOURCE_DIR}/data)
set(LRV_GEN ${PROJECT_BINARY_DIR}/package-files)

install(TARGETS lorvane lorvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entry and the file types, made by the same code that
# registers them per user when no package installed them.
add_custom_command(
  OUTPUT ${LRV_GEN}/${LRV_DESKTOP_ID}.desktop ${LRV_GEN}/${LRV_DESKTOP_ID}.xml
  COMMAND lorvane-desktop-files ${LRV_GEN} ${CMAKE_INSTALL_FULL_BINDIR}/lorvane
  DEPENDS lorvane-desktop-files
  COMMENT "Writing the desktop entry and the file types"
  VERBATIM)

# Debian wants manual pages and the changelog compressed, without time stamps.
set(LRV_GZIPPED)
foreach(source IN ITEMS man/lorvane.1 man/lorvane-cli.1 debian/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${LRV_GEN}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LRV_GEN}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${LRV_DATA}/${source} ${LRV_GEN}/${name}.gz
    DEPENDS ${LRV_DATA}/${source}
    VERBATIM)
  list(APPEND LRV_GZIPPED ${LRV_GEN}/${name}.gz)
endforeach()
add_custom_target(lorvane_package_files ALL
  DEPENDS ${LRV_GEN}/${LRV_DESKTOP_ID}.desktop ${LRV_GEN}/${LRV_DESKTOP_ID}.xml ${LRV_GZIPPED})

install(FILES ${LRV_GEN}/${LRV_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LRV_GEN}/${LRV_DESKTOP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${LRV_DATA}/${LRV_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${LRV_DATA}/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${LRV_DATA}/icons/${LRV_DESKTOP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${LRV_DATA}/icons/application-x-lorvane-tree.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
install(FILES ${LRV_GEN}/lorvane.1.gz ${LRV_GEN}/lorvane-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${LRV_DATA}/debian/copyright ${LRV_GEN}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lorvane)

# Where the program looks for them when installed (src/base/paths.h):
# <prefix>/share/lorvane/help (the built help file) and the sample archive a
# user's own is made from.
install(FILES ${LRV_HELP_QCH} DESTINATION ${CMAKE_INSTALL_DATADIR}/lorvane/help)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sample/base/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lorvane/sample)

# scripts/package builds the targets the package needs; installing must
# not build everything else (benchmarks) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Lorvane project")
set(CPACK_PACKAGE_CONTACT "The Lorvane project <support@lorvane.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue, reader and search of programming articles")
set(CPACK_PACKAGE_DESCRIPTION
"Keeps a large archive of programming articles for one user: a catalogue
of categories, subcategories and articles laid over a folder of HTML
pages, an embedded browser that shows them, notes, backups with crash
recovery, undo, full-text search with Russian word-form folding,
generated overview pages and an update service that fetches new articles
over HTTP. The windows are in Russian.
.
Each user gets an own copy of the bundled sample archive on the first
start. The package also ships lorvane-cli, which works on an archive
from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lorvane.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not name: the SVG icon engine (a plugin) that draws
# the toolbar pictures and the desktop's SVG icon themes, and libcurl,
# which lorvane-cli loads when it fetches an update. The browser engine's
# helper process comes with the engine library's own entry.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libcurl4")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
