# The toolbar images and the Japanese translation, embedded in velgui. The .qm file is
# built from gui/res/vel_ja.ts by lrelease at build time.
file(GLOB VEL_ICON_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/res/icons/*.png)
qt_add_resources(velgui vel_icons
  PREFIX "/"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/res
  FILES ${VEL_ICON_FILES})
qt_add_lrelease(velgui
  TS_FILES ${CMAKE_CURRENT_SOURCE_DIR}/res/vel_ja.ts
  QM_FILES_OUTPUT_VARIABLE VEL_QM_FILES)
qt_add_resources(velgui vel_translations
  PREFIX "/i18n"
  BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${VEL_QM_FILES})
