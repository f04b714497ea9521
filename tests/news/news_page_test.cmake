# The News page made from a small changelog is exactly the page expected, and CHANGELOG.md has a
# heading for the version of the project.
#
#   cmake -DSOURCE=<source dir> -DWORK=<scratch dir> -DVERSION=<project version> -P news_page_test.cmake
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${SOURCE}/tests/data/news/changelog.md
          -DNEWS=${WORK}/news.htm -P ${SOURCE}/cmake/changelog_to_news.cmake
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the News page could not be made")
endif()
file(READ "${WORK}/news.htm" made)
file(READ "${SOURCE}/tests/data/news/expected.htm" expected)
if(NOT made STREQUAL expected)
  message(FATAL_ERROR "the News page differs from the expected one:\n${made}")
endif()

file(STRINGS "${SOURCE}/CHANGELOG.md" version_heading REGEX "^## \\[${VERSION}\\] - ")
if(NOT version_heading)
  message(FATAL_ERROR "CHANGELOG.md has no heading \"## [${VERSION}] - <date>\" for the version in CMakeLists.txt")
endif()
