# nlohmann/json, header only, from Debian's nlohmann-json3-dev, for both
# targets. The cross compiler must not see the host's /usr/include, so the
# build tree gets a folder that holds only a link to the library's headers.
find_path(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp
  PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(JSON_INCLUDE_LINKS ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${JSON_INCLUDE_LINKS})
file(CREATE_LINK ${NLOHMANN_JSON_INCLUDE_DIR}/nlohmann ${JSON_INCLUDE_LINKS}/nlohmann SYMBOLIC)
add_library(json INTERFACE)
target_include_directories(json SYSTEM INTERFACE ${JSON_INCLUDE_LINKS})
