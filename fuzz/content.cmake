# The whole player, one target per kind of content file: the bytes become that file of a small content folder
# whose scene reads it (see fuzz_content.cpp).
if(TARGET gearlings_app)
  set(kind 0)
  foreach(name IN ITEMS scene prefab story controller clip input sound picture)
    math(EXPR kind "${kind} + 1")
    gearlings_fuzz(fuzz_${name} SOURCES fuzz_content.cpp LIBS gearlings_app CORPUS ${name})
    target_compile_definitions(fuzz_${name} PRIVATE GEARLINGS_FUZZ_KIND=${kind})
  endforeach()
endif()
