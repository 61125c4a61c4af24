# The resource lists are made from the folders' contents, so adding a picture
# or a catalogue is adding one file.

file(GLOB_RECURSE VYR_RES_FILES CONFIGURE_DEPENDS
  RELATIVE ${PROJECT_SOURCE_DIR}/res ${PROJECT_SOURCE_DIR}/res/*)
list(FILTER VYR_RES_FILES EXCLUDE REGEX "(^|/)(drawpictures\\.py|res\\.qrc|[^/]*\\.in|README[^/]*)$")
list(FILTER VYR_RES_FILES EXCLUDE REGEX "(^|/)src/")
list(SORT VYR_RES_FILES)
set(_qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/res\">\n")
foreach(f ${VYR_RES_FILES})
  string(APPEND _qrc "    <file alias=\"${f}\">${PROJECT_SOURCE_DIR}/res/${f}</file>\n")
endforeach()
string(APPEND _qrc "</qresource>\n</RCC>\n")
set(VYR_RES_QRC ${PROJECT_BINARY_DIR}/generated/res.qrc)
file(CONFIGURE OUTPUT ${VYR_RES_QRC} CONTENT "${_qrc}")
