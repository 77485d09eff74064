# What `cmake --install` puts in place (any prefix; DESTDIR honoured): the program, its
# desktop entry, AppStream metainfo, icons in every hicolor size and the manual page.
include(GNUInstallDirs)
set(VEL_APP_ID jp.teralunelab.Vel)
install(TARGETS vel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES share/${VEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES share/${VEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The manual page names the project() version.
configure_file(share/vel.1.in ${PROJECT_BINARY_DIR}/share/vel.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/share/vel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES gui/res/hicolor/${size}x${size}/apps/vel.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES gui/res/hicolor/scalable/apps/vel.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
