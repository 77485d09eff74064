# The toolbar images and the Japanese translation, embedded in velgui. The translation
# may be split over several gui/res/*_ja.ts files (one per area of the windows); each
# becomes a .qm file, built by lrelease at build time, and all of them are loaded.
file(GLOB VEL_ICON_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/res/icons/*.png)
# The program's and the comparison windows' icons in every hicolor size (PNG; the
# SVGs they are drawn from are installed as the scalable ones).
file(GLOB VEL_APP_ICON_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/res/hicolor/*/apps/*.png)
qt_add_resources(velgui vel_icons
  PREFIX "/"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/res
  FILES ${VEL_ICON_FILES} ${VEL_APP_ICON_FILES})
file(GLOB VEL_TS_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/res/*_ja.ts)
qt_add_lrelease(velgui
  TS_FILES ${VEL_TS_FILES}
  QM_FILES_OUTPUT_VARIABLE VEL_QM_FILES)
qt_add_resources(velgui vel_translations
  PREFIX "/i18n"
  BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${VEL_QM_FILES})
