# The Debian package: `cpack` in the build folder (scripts/pacote.sh) writes
# quantitativos_<version>_<arch>.deb with both programs on the PATH, the desktop entry,
# its icon and the file types it opens. The libraries' packages are found by
# dpkg-shlibdeps; what the programs load at run time without linking it (fonts, Qt's
# translations) is named here.
include(GNUInstallDirs)

install(TARGETS quantitativos quantitativos-lote RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quantitativos.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quantitativos.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quantitativos-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quantitativos.xml)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quantitativos)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sistema Telmira")
set(CPACK_PACKAGE_CONTACT "Sistema Telmira <suporte@telmira.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quantitativos e orçamento de projetos de adequação de estradas rurais")
set(CPACK_PACKAGE_DESCRIPTION
    "Calcula, estaca por estaca, a nota de serviço, os volumes de terraplenagem, o abaulamento e o revestimento, \
a limpeza e o destocamento, as lombadas, os bueiros e as valetas de um projeto de estrada rural, orça tudo \
contra uma relação de serviços e imprime os relatórios. Traz o programa com janelas (quantitativos) e o \
executor em lote, sem janela (quantitativos-lote).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUANT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Reports are set in Liberation Mono and Liberation Serif, the history in Carlito, the
# windows in DejaVu Sans (a machine with only the Liberation fonts would show them in
# the monospace, too wide for a 1024-pixel screen); the print and file dialogs speak
# Portuguese with Qt's own translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-crosextra-carlito, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
set(CPACK_STRIP_FILES ON)
include(CPack)
