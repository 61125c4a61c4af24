# Included where the screens' library is made: the compiled catalogues are
# outputs of that folder's build.

# languages/recovery_<locale>.ts become ":/languages/recovery_<locale>.qm".
file(GLOB VYR_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/languages/*.ts)
set(VYR_QM_DIR ${PROJECT_BINARY_DIR}/generated/languages)
file(MAKE_DIRECTORY ${VYR_QM_DIR})
set_source_files_properties(${VYR_TS_FILES} PROPERTIES OUTPUT_LOCATION ${VYR_QM_DIR})
# Unfinished entries are lupdate's guesses (it fills texts kept in English
# from look-alikes); only reviewed translations ship.
qt5_add_translation(VYR_QM_FILES ${VYR_TS_FILES} OPTIONS -nounfinished)
set(_qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/languages\">\n")
foreach(ts ${VYR_TS_FILES})
  get_filename_component(name ${ts} NAME_WE)
  string(APPEND _qrc "    <file alias=\"${name}.qm\">${VYR_QM_DIR}/${name}.qm</file>\n")
endforeach()
string(APPEND _qrc "</qresource>\n</RCC>\n")
set(VYR_LANGUAGES_QRC ${PROJECT_BINARY_DIR}/generated/languages.qrc)
file(CONFIGURE OUTPUT ${VYR_LANGUAGES_QRC} CONTENT "${_qrc}")

# On demand: refresh the catalogues from the sources' tr() calls.
#   cmake --build <dir> --target lupdate
get_target_property(_lupdate Qt5::lupdate IMPORTED_LOCATION)
add_custom_target(lupdate
  COMMAND ${_lupdate} -no-obsolete -locations relative
          ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/modules -ts ${VYR_TS_FILES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Updating the translation catalogues"
  VERBATIM)
