#pragma once
// Registration of the colouring book's components.

// Registers the canvas, crayons, crayon box, background fit, screenshot handler and paint menu, with the render
// and interface types they use (idempotent).
void RegisterColouringTypes();
