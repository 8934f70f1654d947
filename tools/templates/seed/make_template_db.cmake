# Makes the shipped template database from its seed script with the sqlite3
# shell (the file is an SQLite database: the library's database layer reads
# SQLite in place of Jet). Written beside the target first and moved into
# place only when complete, so a failed run never leaves a half-made file.
#   cmake -DSQLITE3=PROGRAM -DSEED=SEED.sql -DTARGET=TARGET.mdb -P make_template_db.cmake
set(partial "${TARGET}.partial")
file(REMOVE "${partial}")
execute_process(COMMAND "${SQLITE3}" -bail "${partial}" INPUT_FILE "${SEED}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "${SQLITE3} could not run ${SEED} (${result})")
endif()
file(RENAME "${partial}" "${TARGET}")
