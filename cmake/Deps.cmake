# The dependencies are built by scripts/deps.sh into a cache outside the tree;
# TARNWICK_DEPS points at its prefix.
set(TARNWICK_DEPS "$ENV{HOME}/.cache/tarnwick/deps" CACHE PATH "prefix of the MinGW-built dependencies")
if(NOT EXISTS "${TARNWICK_DEPS}/deps-ok")
  message(FATAL_ERROR "dependencies missing in ${TARNWICK_DEPS}: run scripts/deps.sh")
endif()

# The cache's versions (deps-ok, "NAME VERSION" a line) against the versions
# the project is known to work with (scripts/deps/versions). A rebuild of the
# cache rewrites deps-ok, which reruns this check.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${TARNWICK_DEPS}/deps-ok" "${CMAKE_SOURCE_DIR}/scripts/deps/versions")
function(tw_read_versions file prefix)
  file(STRINGS "${file}" lines REGEX "^[a-z]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([^ \t]+)[ \t]+([^ \t]+)" _ "${line}")
    set(${prefix}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  endforeach()
endfunction()
tw_read_versions("${CMAKE_SOURCE_DIR}/scripts/deps/versions" TW_KNOWN)
tw_read_versions("${TARNWICK_DEPS}/deps-ok" TW_CACHED)
foreach(dep scite tinyxml sqlite3 ctags googletest)
  if(NOT "${TW_CACHED_${dep}}" STREQUAL "${TW_KNOWN_${dep}}")
    message(WARNING "${dep} ${TW_CACHED_${dep}} in ${TARNWICK_DEPS} is not the version Tarnwick is known to work "
      "with (${TW_KNOWN_${dep}}, scripts/deps/versions)")
  endif()
endforeach()
# The version of the component's private headers (include/scintilla-internal),
# which editor/document/search/RegexSearch.* uses: they are no interface of the
# component and may change in any release, so they are used only from the
# version recorded as known to work.
set(TW_SCINTILLA_INTERNAL_VERSION "${TW_CACHED_sciteregex}")
set(TW_SCINTILLA_INTERNAL_KNOWN "${TW_KNOWN_scite}")

function(tw_import_lib name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${TARNWICK_DEPS}/lib/${file}")
  target_include_directories(${name} INTERFACE "${TARNWICK_DEPS}/include" ${ARGN})
endfunction()

tw_import_lib(dep_scintilla libscintilla.a "${TARNWICK_DEPS}/include" "${TARNWICK_DEPS}/include/scintilla")
target_link_libraries(dep_scintilla INTERFACE imm32 ole32 oleaut32 uuid gdi32 user32 msimg32 comctl32)
tw_import_lib(dep_lexilla liblexilla.a "${TARNWICK_DEPS}/include/lexilla" "${TARNWICK_DEPS}/include/scintilla")
tw_import_lib(dep_tinyxml libtinyxml.a "${TARNWICK_DEPS}/include/tinyxml")
tw_import_lib(dep_sqlite3 libsqlite3.a "${TARNWICK_DEPS}/include")
