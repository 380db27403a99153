# nlohmann_json for the browser build: Debian's header-only library, with only its own headers
# staged for the cross compiler (the host's /usr/include must never reach emscripten).
if(NOT TARGET nlohmann_json::nlohmann_json)
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "/usr/include/nlohmann/json.hpp is missing (Debian package nlohmann-json3-dev)")
  endif()
  file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/staged)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/staged)
endif()
set(nlohmann_json_FOUND TRUE)
set(nlohmann_json_VERSION 3.11.2)
