// Kept for the kernel table; nothing dispatches it.
layout(local_size_x = 32, local_size_y = 32) in;
void main() {}
