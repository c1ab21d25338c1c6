# The Debian package, made by CPack (scripts/package): kerbwhack_<version>_amd64.deb, its library
# dependencies found by dpkg-shlibdeps from what the program really links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kerbwhack)
set(CPACK_PACKAGE_VERSION ${KW_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "Kerbwhack team")
set(CPACK_PACKAGE_CONTACT "Kerbwhack team <team@kerbwhack.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kerbwhack.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down arcade game: run over the old ladies, dodge the bombs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Kerbwhack is a small arcade game seen from above. You drive a car round a
town square and down a long street, run over the old ladies who cross the
road and keep clear of the bombs on the roadway, against the clock.

It has three arena levels and three scrolling street levels, a level clock,
lives, headlights, four game speeds, its own music, sound effects and intro,
and a hi-score table kept in the player's own folder.

Kerbwhack is freeware and not for commercial use.")
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR})
include(CPack)
