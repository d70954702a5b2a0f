# Copies the user guide (README.md and, when present, docs/) from SOURCE_DIR into
# DESTINATION_DIR, so the build tree has the layout of an installed copy: the front end in
# bin/, its guide in share/orvell/. Only changed files are copied.
file(COPY "${SOURCE_DIR}/README.md" DESTINATION "${DESTINATION_DIR}")
if(EXISTS "${SOURCE_DIR}/docs")
    file(COPY "${SOURCE_DIR}/docs" DESTINATION "${DESTINATION_DIR}")
endif()
