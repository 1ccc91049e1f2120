gearlings_bench(bench_story SOURCES bench_story.cpp LIBS gearlings_story)
target_compile_definitions(bench_story PRIVATE GEARLINGS_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
