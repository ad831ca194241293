Shader "Draw/Colour" {
Properties {
_MainTex ("Base (RGB)", 2D)  = "white" {}


}
SubShader {
Tags {"Queue"="Transparent-1" "IgnoreProjector"="True" "RenderType"="Transparent"}
Pass {
Lighting Off ZWrite Off Cull Off

Blend One Zero

BindChannels {
Bind "vertex", vertex
Bind "texcoord", texcoord
Bind "color", color
}

}
}
}
