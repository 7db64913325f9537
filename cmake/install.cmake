# The desktop install: the binary, its menu entry, icons drawn by the game itself and the manual
# page, in the usual places under the prefix; `cpack -G DEB` packs the same files into a .deb.
include(GNUInstallDirs)

install(TARGETS beakball RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/beakball.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/beakball.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/levelpacks DESTINATION ${CMAKE_INSTALL_DATADIR}/beakball)

# The icon is the game's own picture of the ball on its stick, rendered offscreen while
# installing, once per size the desktop asks for.
foreach(size 64 128 256 512)
  set(icon "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps/beakball.png")
  install(CODE "
    set(icon \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${icon}\")
    get_filename_component(folder \"\${icon}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${folder}\")
    file(MAKE_DIRECTORY \"${CMAKE_BINARY_DIR}/icon-data\")
    message(STATUS \"Rendering: \${icon}\")
    execute_process(COMMAND \"$<TARGET_FILE:beakball>\" --scene icon --window ${size}x${size} --frames 40
                            --data-dir \"${CMAKE_BINARY_DIR}/icon-data\" --screenshot \"\${icon}\"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"the icon could not be rendered (an offscreen OpenGL ES 3.0 context is needed)\")
    endif()
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${icon}\")")
endforeach()

set(CPACK_PACKAGE_NAME beakball)
set(CPACK_PACKAGE_VENDOR "Beakball developers")
set(CPACK_PACKAGE_CONTACT "Beakball developers <beakball@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A ball with a springy stick climbs a tower of blocks.\n\
Tap to poke the stick into a block, drag down to bend it and let go to catapult the ball\n\
upward; one finger (or the mouse) plays it.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package holds what the binary was built for (scripts/package builds for /usr).
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# The libraries the binary links are found by dpkg-shlibdeps; the fonts and the GL ES driver
# are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-droid-fallback, libegl-mesa0, libgl1-mesa-dri")
include(CPack)

add_test(NAME Install.InstalledGameRuns
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(Install.InstalledGameRuns PROPERTIES TIMEOUT 300)
