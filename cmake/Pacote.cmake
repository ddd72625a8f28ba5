# The Debian package: `cpack` in the build folder (scripts/pacote.sh) writes
# quantitativos_<version>_<arch>.deb with both programs on the PATH, the desktop entry,
# its icon and the file types it opens. The libraries' packages are found by
# dpkg-shlibdeps; what the programs load at run time without linking it (fonts, Qt's
# translations) is named here. Beside them go what Debian asks of every package (the
# copyright file, the changelog, a manual page for each program) and the AppStream
# description software centres list the program by; tests/package/pacote.sh runs
# lintian and appstreamcli over the result.
include(GNUInstallDirs)

install(TARGETS quantitativos quantitativos-lote RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quantitativos.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quantitativos.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quantitativos-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quantitativos.xml)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/br.com.telmira.quantitativos.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Compressed as Debian wants them: the most, and without a time stamp, so that the
# same sources give the same bytes.
set(QUANT_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quantitativos)
find_program(GZIP_PROGRAM gzip REQUIRED)
set(packageFiles)
function(quant_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP_PROGRAM} -9nc ${source} > ${output}
    DEPENDS ${source} ${ARGN} VERBATIM)
endfunction()
quant_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
list(APPEND packageFiles ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${QUANT_PACKAGE_DOC_DIR})

# The manual pages are written from each program's --help, so they list the very
# options the programs take. Without help2man the package goes without them (and
# fails its test).
find_program(HELP2MAN_PROGRAM help2man)
if(HELP2MAN_PROGRAM)
  foreach(program quantitativos quantitativos-lote)
    set(page ${PROJECT_BINARY_DIR}/packaging/${program}.1)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${HELP2MAN_PROGRAM} --locale=pt_BR.UTF-8 --no-info --no-discard-stderr --section=1
              --version-string=${PROJECT_VERSION}
              --include=${PROJECT_SOURCE_DIR}/packaging/${program}.h2m
              --output=${page} $<TARGET_FILE:${program}>
      DEPENDS ${program} ${PROJECT_SOURCE_DIR}/packaging/${program}.h2m VERBATIM)
    quant_gzip(${page} ${page}.gz)
    list(APPEND packageFiles ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
else()
  message(WARNING "help2man não encontrado: o pacote sai sem as páginas de manual")
endif()
add_custom_target(package-files ALL DEPENDS ${packageFiles})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quantitativos)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sistema Telmira")
set(CPACK_PACKAGE_CONTACT "Sistema Telmira <suporte@telmira.com.br>")
# The summary does not repeat the package's name; the lines of the long description
# stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quantidades e orçamento de projetos de adequação de estradas rurais")
set(CPACK_PACKAGE_DESCRIPTION
    "Calcula, estaca por estaca, a nota de serviço, os volumes de terraplenagem,
o abaulamento e o revestimento, a limpeza e o destocamento, as lombadas, os
bueiros e as valetas de um projeto de estrada rural, orça tudo contra uma
relação de serviços e imprime os relatórios. Traz o programa com janelas
(quantitativos) e o executor em lote, sem janela (quantitativos-lote).")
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
