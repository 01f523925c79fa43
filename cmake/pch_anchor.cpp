// Compiled only so that its target builds the precompiled header that the targets of its kind share.
