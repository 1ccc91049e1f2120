# The caption-file reader of the sound module.
if(TARGET gearlings_captions)
  gearlings_fuzz(fuzz_captions SOURCES fuzz_captions.cpp LIBS gearlings_captions CORPUS captions)
endif()
