# The browser platform: emscripten, with the libraries built from Debian's source packages into
# the build folder by scripts/web-libraries, and the header-only ones taken from Debian's -dev.
set(BEAKBALL_WEB_LIBRARIES "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "where scripts/web-libraries installed")
option(BEAKBALL_DEV_TOOLS "developer windows (Dear ImGui)" OFF)
# Exceptions are caught in a few places; without them a throw would end the page.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(beakball_use name)
  add_library(beakball::${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs ${BEAKBALL_WEB_LIBRARIES}/lib/lib${lib}.a)
  endforeach()
  target_link_libraries(beakball::${name} INTERFACE ${libs})
  target_include_directories(beakball::${name} SYSTEM INTERFACE ${BEAKBALL_WEB_LIBRARIES}/include)
endfunction()
beakball_use(bullet BulletDynamics BulletCollision LinearMath)
target_include_directories(beakball::bullet SYSTEM INTERFACE ${BEAKBALL_WEB_LIBRARIES}/include/bullet)
beakball_use(pugixml pugixml)
beakball_use(gmpxx gmpxx gmp)
beakball_use(gtest gtest)
beakball_use(gmock gmock)
beakball_use(gtest_main gtest_main)
add_library(GTest::gtest ALIAS beakball::gtest)
add_library(GTest::gmock ALIAS beakball::gmock)
add_library(GTest::gtest_main INTERFACE IMPORTED)
target_link_libraries(GTest::gtest_main INTERFACE beakball::gtest_main beakball::gtest)
# Only stb's folder, and nlohmann's through a folder of its own: the rest of /usr/include would
# hide emscripten's own C library.
add_library(beakball::stb INTERFACE IMPORTED)
target_include_directories(beakball::stb SYSTEM INTERFACE /usr/include/stb)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/debian-headers)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/debian-headers/nlohmann SYMBOLIC)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/debian-headers)
# WebGL 2 is OpenGL ES 3.0; emscripten's headers and library give it.
add_library(beakball::gles INTERFACE IMPORTED)
target_link_options(beakball::gles INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(beakball::platform_libraries INTERFACE IMPORTED)

# Every executable runs under node, reading and writing real files: the tests, and `beakball`
# itself (`node beakball.js --headless ...`). The page is one more link of the same code.
set(BEAKBALL_NODE_LINK -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
    -sTOTAL_STACK=1048576 -sWASM_ASYNC_COMPILATION=0)
function(beakball_executable target)
  target_link_options(${target} PRIVATE ${BEAKBALL_NODE_LINK})
endfunction()

# The backend's own tests and the developer windows' are the desktop's.
function(beakball_filter_tests var)
  list(FILTER ${var} EXCLUDE REGEX "/tests/(engine/(backend/desktop|devgui)|scenario/devgui)/")
  set(${var} ${${var}} PARENT_SCOPE)
endfunction()
# emcmake's default emulator flag (--experimental-wasm-threads) is refused by node 20.
find_program(BEAKBALL_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BEAKBALL_NODE} CACHE FILEPATH "runs the tests" FORCE)

function(beakball_extras)
  set(web ${CMAKE_SOURCE_DIR}/src/engine/backend/web)
  set(latin /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  # The fallback font holds all of Chinese (4 MB); the page ships the characters the texts use.
  set(fallback /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)
  set(fallback_subset ${CMAKE_BINARY_DIR}/fonts/DroidSansFallbackFull.ttf)
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/*.cpp ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
  add_custom_command(OUTPUT ${fallback_subset}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND /usr/bin/python3 ${web}/page/subset_font.py ${fallback} ${fallback_subset} ${text_sources}
    DEPENDS ${web}/page/subset_font.py ${text_sources} VERBATIM)
  add_custom_target(page_fonts DEPENDS ${fallback_subset})
  add_executable(beakball_page ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  add_dependencies(beakball_page page_fonts)
  target_link_libraries(beakball_page PRIVATE beakball_app)
  set_target_properties(beakball_page PROPERTIES OUTPUT_NAME beakball SUFFIX .html
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
  target_link_options(beakball_page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sTOTAL_STACK=1048576 -lidbfs.js -sMINIFY_HTML=0 --shell-file ${web}/page/shell.html
    --pre-js ${web}/page/storage.pre.js --post-js ${web}/page/saves.post.js
    "SHELL:--preload-file ${latin}@${latin}" "SHELL:--preload-file ${fallback_subset}@${fallback}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/levelpacks@${CMAKE_SOURCE_DIR}/data/levelpacks")
  set_property(TARGET beakball_page APPEND PROPERTY LINK_DEPENDS ${web}/page/shell.html ${web}/page/storage.pre.js
               ${web}/page/saves.post.js ${fallback_subset})
endfunction()

# Beside the suites compiled for node: the bot's report equals the desktop's (the desktop build's
# binary is given when configuring), and the page plays in headless Chromium.
if(BEAKBALL_DESKTOP_BINARY)
  add_test(NAME Web.AutoplayReportEqualsDesktop
           COMMAND ${CMAKE_SOURCE_DIR}/tests/web/report_test.sh ${BEAKBALL_DESKTOP_BINARY} $<TARGET_FILE:beakball>)
endif()
add_test(NAME Web.BrowserPlaysToLevelOne COMMAND ${CMAKE_SOURCE_DIR}/tests/web/browser_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(Web.BrowserPlaysToLevelOne PROPERTIES TIMEOUT 400 RUN_SERIAL ON)
