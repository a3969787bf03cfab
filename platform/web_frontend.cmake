#The browser 's key table, and under Emscripten the web front end taking the terminal' s place:
#there the programs' run_on_terminal runs them on the page (platform_terminal is the web front
#end), so the programs' own sources and targets stay the same.
add_library(platform_web_keys STATIC web_keys.cpp)
target_link_libraries(platform_web_keys PUBLIC platform)

if(EMSCRIPTEN)
  add_library(platform_terminal STATIC web_frontend.cpp)
  target_link_libraries(platform_terminal PUBLIC platform_web_keys)
#The course files of lab / (not what a run left there : the student's files, the printout)
#go into every program as the folder / course.
  set(course ${CMAKE_BINARY_DIR}/course)
  file(REMOVE_RECURSE ${course})
  file(GLOB course_files LIST_DIRECTORIES false ${PROJECT_SOURCE_DIR}/lab/*)
  list(FILTER course_files EXCLUDE REGEX "/(mpr\\.[^/]*|[^/]*\\.prn|\\.[^/]*\\.lock)$")
  file(COPY ${course_files} DESTINATION ${course})
  target_link_options(platform_terminal INTERFACE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
    "-sEXPORTED_FUNCTIONS=['_main','_lab_dos_key','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
    "SHELL:--embed-file ${course}@/course")
endif()
