// Calls a stdcall entry of six 32-bit arguments and reports whether the
// stack pointer came back where it was: an entry that removes the wrong
// number of arguments is caught instead of corrupting our frame.
#include <cstdint>

#if defined(__i386__)

extern "C" int CallStdcall6Checked(std::uintptr_t fn, const std::uint32_t* args);

__asm__(
    ".text\n"
    ".globl _CallStdcall6Checked\n"
    "_CallStdcall6Checked:\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  pushl %esi\n"
    "  pushl %edi\n"
    "  pushl %ebx\n"
    "  movl 12(%ebp), %eax\n"
    "  movl %esp, %esi\n"  // esi is preserved by any well-behaved callee
    "  pushl 20(%eax)\n"
    "  pushl 16(%eax)\n"
    "  pushl 12(%eax)\n"
    "  pushl 8(%eax)\n"
    "  pushl 4(%eax)\n"
    "  pushl (%eax)\n"
    "  call *8(%ebp)\n"
    "  xorl %eax, %eax\n"
    "  cmpl %esp, %esi\n"
    "  sete %al\n"
    "  movl %esi, %esp\n"
    "  popl %ebx\n"
    "  popl %edi\n"
    "  popl %esi\n"
    "  popl %ebp\n"
    "  ret\n");

#endif
