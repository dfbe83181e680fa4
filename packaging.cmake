# The Debian package: cpack -G DEB in a build tree.
set(CPACK_PACKAGE_NAME kalkuron)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Belwarek")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "area and perimeter of plane figures (Polish)")
set(CPACK_PACKAGE_DESCRIPTION
    "Kalkuron computes the area and perimeter of a square, a rectangle, a triangle and a circle from typed dimensions, in one small window with a Polish interface.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Belwarek <belwarek@kalkuron.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the window asks for have no other stand-ins on Debian.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-comic-neue")
include(CPack)
