find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)

gearlings_bench(bench_render
  SOURCES bench_render.cpp
  LIBS gearlings_render gearlings_ui SDL2::SDL2 SDL2_image::SDL2_image)
