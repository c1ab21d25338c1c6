# `cmake --install` (any prefix, DESTDIR honoured): the program, its data read-only, the desktop
# entry, icons, AppStream metadata, the man page and the copyright, as a Linux player's menu and
# package manager expect them. Nothing of the prefix is compiled into the program: it finds its
# data beside itself, in ../share/kerbwhack.
include(GNUInstallDirs)

install(TARGETS kerbwhack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The game writes nothing under the prefix: its files are the installer's (0644, as everywhere).
set(kw_read_only OWNER_READ GROUP_READ WORLD_READ)
file(GLOB kw_data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
install(FILES ${kw_data_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/kerbwhack
        PERMISSIONS ${kw_read_only} OWNER_WRITE)

set(kw_pkg ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${kw_pkg}/kerbwhack.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        PERMISSIONS ${kw_read_only} OWNER_WRITE)
install(FILES ${kw_pkg}/org.example.kerbwhack.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo PERMISSIONS ${kw_read_only} OWNER_WRITE)
foreach(size 16 32 48 64 128 256)
  install(FILES ${kw_pkg}/icons/${size}x${size}/kerbwhack.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          PERMISSIONS ${kw_read_only} OWNER_WRITE)
endforeach()
install(FILES ${kw_pkg}/icons/scalable/kerbwhack.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        PERMISSIONS ${kw_read_only} OWNER_WRITE)

# The man page and the changelog compressed the way Debian wants them (no name, no time stamp).
set(kw_gz ${PROJECT_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${kw_gz}/kerbwhack.6.gz ${kw_gz}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${kw_gz}
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${kw_pkg}/kerbwhack.6 ${kw_gz}/kerbwhack.6.gz
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${kw_pkg}/changelog ${kw_gz}/changelog.gz
  DEPENDS ${kw_pkg}/kerbwhack.6 ${kw_pkg}/changelog
  VERBATIM)
add_custom_target(kw_compressed_docs ALL DEPENDS ${kw_gz}/kerbwhack.6.gz ${kw_gz}/changelog.gz)
install(FILES ${kw_gz}/kerbwhack.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        PERMISSIONS ${kw_read_only} OWNER_WRITE)
install(FILES ${kw_pkg}/copyright ${kw_gz}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kerbwhack PERMISSIONS ${kw_read_only} OWNER_WRITE)
