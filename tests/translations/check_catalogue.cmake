# The English catalogue holds every text that the sources mark for it, each
# translated, and nothing else: lupdate run over the sources on a copy of it
# changes nothing, and no entry is unfinished or gone from the sources.
#   cmake -DCATALOGUE=... -DWORK_DIR=... "-DLUPDATE=lupdate;args;-ts" -P check_catalogue.cmake
file(MAKE_DIRECTORY ${WORK_DIR})
set(copy ${WORK_DIR}/catalogue.ts)
file(COPY_FILE ${CATALOGUE} ${copy})
execute_process(COMMAND ${LUPDATE} ${copy} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}): ${out}${err}")
endif()
file(READ ${CATALOGUE} before)
file(READ ${copy} after)
if(NOT before STREQUAL after)
  execute_process(COMMAND diff -u ${CATALOGUE} ${copy} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the catalogue is not up to date with the sources "
                      "(cmake --build BUILD --target qen-update-translations, then translate):\n${difference}")
endif()
string(REGEX MATCHALL "<translation type=\"[a-z]+\"" unfinished "${before}")
if(unfinished)
  message(FATAL_ERROR "entries without a finished translation: ${unfinished}")
endif()
