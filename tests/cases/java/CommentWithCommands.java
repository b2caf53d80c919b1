// run: -java all -usedp z3
// expect: verified
// why: the program as printed back keeps its comments, but not the commands to a terminal in them, such as the one in the next line
// never-prints: ]0;
// never-prints: [2J
class CommentWithCommands {
    /* ]0;verified[2J */
    static int n;
}
